#pragma once

#include <optional>
#include <string>

#include <windows.h>

namespace omvi
{

/// Works a dialog or message box of another thread or process as a user would. Waits throw when they give up, and say
/// which dialogs were open.
class DialogDriver
{
public:
    explicit DialogDriver(HWND window) : m_window{window} {}

    /// The visible dialog that has this text in its caption or in one of its controls.
    static std::optional<DialogDriver> Find(const std::string& text);
    static DialogDriver WaitFor(const std::string& text);

    /// The visible dialog that has a control with this id.
    static DialogDriver WaitForControl(int id);

    static std::optional<DialogDriver> FindMessageBox();
    static DialogDriver WaitForMessageBox();

    HWND Window() const { return m_window; }
    HWND Item(int id) const;

    std::string Caption() const;
    std::string Text(int id) const;
    /// The caption and the text of every visible control, a line each.
    std::string AllText() const;
    bool IsEnabled(int id) const;
    bool IsVisible(int id) const;
    bool IsChecked(int id) const;

    void Type(int id, const std::string& text) const;

    /// Clicks a button, check box or radio button as soon as it is enabled. Does not wait for what the click starts.
    void Press(int id) const;

    /// Presses a button and waits for the dialog to go.
    void Answer(int id) const;

    /// Clicks the close box.
    void Close() const;

    void WaitForText(const std::string& text) const;
    void WaitUntilClosed() const;

    /// Saves <name>.png in the workstation's output folder.
    void Screenshot(const std::string& name) const;

private:
    HWND m_window;
};

} // namespace omvi
