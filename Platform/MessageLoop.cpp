#include "Platform/MessageLoop.h"

namespace omvi
{
namespace
{

void Deliver(MSG& message, HWND dialog)
{
    if (dialog && IsDialogMessageA(dialog, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

} // namespace

bool PumpMessages(HWND dialog)
{
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
    {
        if (message.message == WM_QUIT)
        {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        Deliver(message, dialog);
    }
    return true;
}

void WaitForMessage(std::chrono::milliseconds limit)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(limit.count()), QS_ALLINPUT);
}

int RunMessageLoop()
{
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        Deliver(message, nullptr);
    return static_cast<int>(message.wParam);
}

} // namespace omvi
