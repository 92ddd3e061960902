#include "Platform/Window.h"

#include <shellapi.h>

namespace omvi
{

void CenterOnScreen(HWND window)
{
    const HWND owner = GetWindow(window, GW_OWNER);
    MONITORINFO monitor{.cbSize = sizeof monitor};
    RECT own{};
    if (!GetMonitorInfoA(MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTONEAREST), &monitor) ||
        !GetWindowRect(window, &own))
        return;
    const RECT& work = monitor.rcWork;
    SetWindowPos(window, nullptr, (work.left + work.right - (own.right - own.left)) / 2,
                 (work.top + work.bottom - (own.bottom - own.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowAtOnce(HWND window)
{
    ShowWindow(window, SW_SHOW);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void OpenDocument(const std::string& path)
{
    ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace omvi
