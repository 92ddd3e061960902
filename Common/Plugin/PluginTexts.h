#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace omvi
{

/// What a plug-in says to the user, in the user's language. Each lookup opens its module of VANTIRO's text server, with
/// the database beside the program, and closes it again.
class PluginTexts
{
public:
    /// `caption` is that of the message boxes.
    PluginTexts(std::string textModule, std::string caption)
        : m_textModule{std::move(textModule)}, m_caption{std::move(caption)}
    {
    }

    /// From the text server, else from this module's string table.
    std::string Load(UINT id) const;
    /// The same for a text that the server keeps as a caption or as the text of a control.
    std::string LoadCaption(UINT id) const;

    /// Gives a dialog the server's text `captionId`, and each control the text of its own id, where there is one.
    void TranslateDialog(HWND dialog, UINT captionId, std::initializer_list<int> controlIds) const;

    /// A message box with the text `textId`, or with `defaultText` when that is 0 or has no text, and then the details.
    /// Without an owner it belongs to the thread's active window. Returns the user's answer.
    int ShowPluginMessage(HWND owner, UINT textId, const std::string& defaultText, const std::string& details,
                          UINT boxType) const;

private:
    std::string Load(UINT id, long kind) const;

    std::string m_textModule;
    std::string m_caption;
};

} // namespace omvi
