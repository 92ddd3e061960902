#include "MainFrame.h"

#include "Platform/Module.h"

#include "Resource.h"

namespace omvi::discstart
{
namespace
{

constexpr SIZE kPageSize{640, 480};

RECT CentredPlace(const IniFile& settings)
{
    const int width = settings.ReadInt("Config", "WndWidth", kPageSize.cx + 2 * GetSystemMetrics(SM_CXSIZEFRAME));
    const int height = settings.ReadInt(
        "Config", "WndHeight", kPageSize.cy + 2 * GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYCAPTION));
    const int left = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
    const int top = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
    return {left, top, left + width, top + height};
}

} // namespace

CMainFrame::CMainFrame(const IniFile& settings)
{
    const bool hasCloseBox = settings.ReadInt("Config", "ShowCloseBtn", 0) == 1;
    Create("CMainFrame", kProgramTitle, WS_CAPTION | (hasCloseBox ? WS_SYSMENU : 0), CentredPlace(settings));
    const HICON icon = LoadIconA(ThisModule(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    SendMessageA(Get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

std::optional<LRESULT> CMainFrame::OnMessage(UINT message, WPARAM, LPARAM)
{
    if (message != WM_CLOSE)
        return std::nullopt;
    // The windows stay until their owners end: the worker may still post to them.
    ShowWindow(Get(), SW_HIDE);
    PostQuitMessage(0);
    return 0;
}

} // namespace omvi::discstart
