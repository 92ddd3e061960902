#include "Tests/Support/MessageBoxLog.h"

#include "Platform/Dialog.h"

#include <utility>

namespace omvi
{
namespace
{

constexpr int kMessageBoxTextId = 0xFFFF;
constexpr int kMessageBoxIconId = 1088;

} // namespace

MessageBoxLog::MessageBoxLog()
    : m_hook{SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId())}
{
    s_current = this;
}

MessageBoxLog::~MessageBoxLog()
{
    UnhookWindowsHookEx(m_hook);
}

std::vector<std::string> MessageBoxLog::Take()
{
    return std::exchange(m_boxes, {});
}

LRESULT CALLBACK MessageBoxLog::AfterMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG && GetDlgItem(call->hwnd, kMessageBoxIconId))
    {
        s_current->m_boxes.push_back(WindowText(call->hwnd) + ": " +
                                     WindowText(GetDlgItem(call->hwnd, kMessageBoxTextId)));
        PostMessageA(call->hwnd, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace omvi
