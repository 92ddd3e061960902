// Putting the server's texts into windows, menus and tool tips.

#include "Common/Text/TextServerClient.h"

#include "Platform/Text.h"

#include <commctrl.h>

namespace omvi
{
namespace
{

/// What may stand between a status text and its tool tip. Translators type the first.
constexpr std::string_view kToolTextSeparators[] = {"\\n", "\n"};

std::string MenuText(HMENU menu, int position)
{
    std::string text(GetMenuStringA(menu, position, nullptr, 0, MF_BYPOSITION), '\0');
    GetMenuStringA(menu, position, text.data(), static_cast<int>(text.size() + 1), MF_BYPOSITION);
    return text;
}

void RenameMenuEntry(HMENU menu, int position, std::string text)
{
    const MENUITEMINFOA change{.cbSize = sizeof change, .fMask = MIIM_STRING, .dwTypeData = text.data()};
    if (!text.empty())
        SetMenuItemInfoA(menu, position, TRUE, &change);
}

} // namespace

bool CTextServerClient::TranslateControl(HWND control, long kind)
{
    std::string text;
    return control && GetText(text, GetDlgCtrlID(control), kind) && SetWindowTextA(control, text.c_str());
}

bool CTextServerClient::TranslateWindow(HWND window, UINT id, long kind)
{
    std::string text;
    return window && id != 0 && GetText(text, id, kind) && SetWindowTextA(window, text.c_str());
}

/// For an entry that has no id to go by.
void CTextServerClient::TranslateMenuEntry(HMENU menu, int position, long kind)
{
    if (const HMENU submenu = GetSubMenu(menu, position))
        TranslateMenu(submenu, kind);
    if (std::string text; TranslateText(text, MenuText(menu, position), kind))
        RenameMenuEntry(menu, position, text);
}

void CTextServerClient::TranslateMenuBar(HMENU menu, long kind)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
        TranslateMenuEntry(menu, position, kind);
}

void CTextServerClient::TranslateMenu(HMENU menu, long kind)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
    {
        const UINT id = GetMenuItemID(menu, position);
        const bool isCommand = id != 0 && !(GetMenuState(menu, position, MF_BYPOSITION) & MF_SEPARATOR);
        if (GetSubMenu(menu, position))
            TranslateMenuEntry(menu, position, kind);
        else if (std::string text; isCommand && GetText(text, id, kind))
            RenameMenuEntry(menu, position, ReplaceAll(text, "\\t", "\t"));
    }
}

void CTextServerClient::TranslateToolBarTips(HWND toolBar, HWND toolTips)
{
    const LRESULT count = SendMessageA(toolBar, TB_BUTTONCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index)
    {
        TBBUTTON button{};
        SendMessageA(toolBar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
        std::string text;
        if (!GetToolTipText(text, button.idCommand) || text.empty())
            continue;
        TTTOOLINFOA tool{.cbSize = TTTOOLINFOA_V1_SIZE,
                         .hwnd = toolBar,
                         .uId = static_cast<UINT_PTR>(button.idCommand),
                         .lpszText = text.data()};
        SendMessageA(toolTips, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

bool CTextServerClient::GetToolTipText(std::string& text, UINT id)
{
    text.clear();
    const bool found = id == 0 || GetText(text, id, kToolText);
    for (const std::string_view separator : kToolTextSeparators)
        if (const size_t at = text.find(separator); at != text.npos)
            text.erase(0, at + separator.size());
    return found;
}

bool CTextServerClient::GetStatusText(std::string& text, UINT id)
{
    text.clear();
    const bool found = id == 0 || GetText(text, id, kToolText);
    for (const std::string_view separator : kToolTextSeparators)
        text = text.substr(0, text.find(separator));
    return found;
}

} // namespace omvi
