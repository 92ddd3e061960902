#include "Texts.h"

#include "Common/Plugin/PluginTexts.h"
#include "Common/Text/TextServerClient.h"

namespace omvi::usb
{

std::string Text(UINT id)
{
    std::string text;
    GetTextServerClient().LoadText(text, id, kMessageText);
    return text;
}

int ShowMessage(const Settings& settings, HWND owner, const Message& message)
{
    return PluginTexts{kTextModule, settings.productDisplayName}.ShowPluginMessage(owner, message.textId, message.text,
                                                                                   message.details, message.style);
}

} // namespace omvi::usb
