#include "TrayIcon.h"

#include "Platform/Win32Error.h"

#include <utility>

namespace omvi
{

bool CTrayIcon::Create(UINT callbackMessage, const std::string& toolTip, HICON icon, UINT iconId)
try
{
    CustomWindow::Create("CTrayIcon", "", WS_POPUP);
    m_icon.hWnd = Get();
    m_icon.uID = iconId;
    m_icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_icon.uCallbackMessage = callbackMessage;
    m_icon.hIcon = icon;
    toolTip.copy(m_icon.szTip, sizeof m_icon.szTip - 1);
    return AddIcon();
}
catch (const Win32Error&)
{
    return false;
}

bool CTrayIcon::ShowBalloon(const std::string& text, const std::string& title, DWORD iconFlags,
                            std::chrono::seconds timeOut)
{
    NOTIFYICONDATAA balloon = m_icon;
    balloon.uFlags = NIF_INFO;
    balloon.dwInfoFlags = iconFlags;
    balloon.uTimeout = static_cast<UINT>(std::chrono::milliseconds{timeOut}.count());
    text.copy(balloon.szInfo, sizeof balloon.szInfo - 1);
    title.copy(balloon.szInfoTitle, sizeof balloon.szInfoTitle - 1);
    return m_added && Shell_NotifyIconA(NIM_MODIFY, &balloon);
}

void CTrayIcon::RemoveIcon()
{
    if (std::exchange(m_added, false))
        Shell_NotifyIconA(NIM_DELETE, &m_icon);
}

std::optional<LRESULT> CTrayIcon::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    // A taskbar that has been made anew has no icons.
    if (message == m_taskbarCreated || (message == WM_SETTINGCHANGE && wParam == SPI_SETWORKAREA))
        AddIcon();
    return std::nullopt;
}

bool CTrayIcon::AddIcon()
{
    // The shell refuses an icon that it still has, so a refusal does not mean that it is gone.
    if (Shell_NotifyIconA(NIM_ADD, &m_icon))
        m_added = true;
    return m_added;
}

} // namespace omvi
