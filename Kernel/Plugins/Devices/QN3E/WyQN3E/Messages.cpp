#include "Messages.h"

#include "Resource.h"

#include "Platform/Module.h"

namespace omvi
{

const PluginTexts& Texts()
{
    static const PluginTexts texts{"WyQN3E", OwnText(IDS_CAPTION)};
    return texts;
}

std::string Text(UINT id)
{
    return Texts().Load(id);
}

std::string OwnText(UINT id)
{
    return LoadResourceText(ThisModule(), id);
}

void ShowMessage(HWND owner, UINT textId, UINT icon, const std::string& details)
{
    Texts().ShowPluginMessage(owner, textId, {}, details, icon);
}

void ShowError(HWND owner, UINT textId, const std::string& details)
{
    ShowMessage(owner, textId, MB_ICONERROR, details);
}

HRESULT ShowErrorText(HRESULT result, UINT textId, HWND owner, const std::string& details)
{
    ShowError(owner, textId, details);
    return result;
}

HRESULT ShowMessageText(HRESULT result, const std::string& text, HWND owner)
{
    Texts().ShowPluginMessage(owner, 0, text, {}, MB_ICONERROR);
    return result;
}

bool Ask(HWND owner, const std::string& question, UINT icon)
{
    return Texts().ShowPluginMessage(owner, 0, question, {}, icon | MB_YESNO) == IDYES;
}

} // namespace omvi
