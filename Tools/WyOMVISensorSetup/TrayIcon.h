#pragma once

#include "Platform/CustomWindow.h"

#include <shellapi.h>

#include <chrono>

namespace omvi
{

/// An icon in the notification area, for as long as this lives. It has no menu, so clicks on it do nothing.
class CTrayIcon : private CustomWindow
{
public:
    ~CTrayIcon() override { RemoveIcon(); }

    /// False when the shell does not take the icon. It is then offered again when the taskbar changes.
    bool Create(UINT callbackMessage, const std::string& toolTip, HICON icon, UINT iconId);

    bool ShowBalloon(const std::string& text, const std::string& title, DWORD iconFlags, std::chrono::seconds timeOut);

    void RemoveIcon();

private:
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool AddIcon();

    const UINT m_taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    NOTIFYICONDATAA m_icon{.cbSize = NOTIFYICONDATAA_V2_SIZE};
    bool m_added = false;
};

} // namespace omvi
