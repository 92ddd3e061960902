#include "Common/Plugin/PluginTexts.h"

#include "Common/Text/TextServerClient.h"

namespace omvi
{

std::string PluginTexts::Load(UINT id) const
{
    return Load(id, kMessageText);
}

std::string PluginTexts::LoadCaption(UINT id) const
{
    return Load(id, kCaptionText);
}

std::string PluginTexts::Load(UINT id, long kind) const
{
    const TextServerScope server{m_textModule, kLocalTextDatabase};
    std::string text;
    server->LoadText(text, id, kind);
    return text;
}

void PluginTexts::TranslateDialog(HWND dialog, UINT captionId, std::initializer_list<int> controlIds) const
{
    const TextServerScope server{m_textModule, kLocalTextDatabase};
    server->TranslateWindow(dialog, captionId, kCaptionText);
    for (const int id : controlIds)
        server->TranslateControl(GetDlgItem(dialog, id), kCaptionText);
}

int PluginTexts::ShowPluginMessage(HWND owner, UINT textId, const std::string& defaultText, const std::string& details,
                                   UINT boxType) const
{
    std::string text = textId != 0 ? Load(textId) : "";
    if (text.empty())
        text = defaultText;
    if (!details.empty())
        text += "\n\n\n\n- Details: " + details;
    return MessageBoxA(owner ? owner : GetActiveWindow(), text.c_str(), m_caption.c_str(), boxType);
}

} // namespace omvi
