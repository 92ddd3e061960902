#include "Tests/Support/DialogDriver.h"

#include "Platform/Dialog.h"
#include "Tests/Support/Picture.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <algorithm>
#include <stdexcept>

namespace omvi
{
namespace
{

/// Every message box of Wine has this control, whether or not it shows an icon.
constexpr int kMessageBoxIconId = 1088;
const LPCSTR kDialogClass = MAKEINTATOM(0x8002);

using DialogTest = std::function<bool(const DialogDriver&)>;

std::vector<DialogDriver> VisibleDialogs()
{
    std::vector<DialogDriver> dialogs;
    for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, kDialogClass, nullptr));)
        if (IsWindowVisible(window))
            dialogs.emplace_back(window);
    return dialogs;
}

std::optional<DialogDriver> FindDialog(const DialogTest& matches)
{
    const std::vector<DialogDriver> dialogs = VisibleDialogs();
    const auto found = std::ranges::find_if(dialogs, matches);
    return found == dialogs.end() ? std::nullopt : std::optional{*found};
}

void WaitOrListDialogs(const std::string& what, const std::function<bool()>& condition)
try
{
    WaitUntil(what, condition);
}
catch (const std::runtime_error& error)
{
    std::string message = error.what();
    for (const DialogDriver& dialog : VisibleDialogs())
        message += "\nopen: " + dialog.AllText();
    throw std::runtime_error{message};
}

DialogDriver WaitForDialog(const std::string& what, const DialogTest& matches)
{
    std::optional<DialogDriver> dialog;
    WaitOrListDialogs(what, [&] { return (dialog = FindDialog(matches)).has_value(); });
    return *dialog;
}

DialogTest Shows(const std::string& text)
{
    return [text](const DialogDriver& dialog) { return dialog.AllText().find(text) != text.npos; };
}

DialogTest Has(int controlId)
{
    return [controlId](const DialogDriver& dialog) { return GetDlgItem(dialog.Window(), controlId) != nullptr; };
}

} // namespace

std::optional<DialogDriver> DialogDriver::Find(const std::string& text)
{
    return FindDialog(Shows(text));
}

DialogDriver DialogDriver::WaitFor(const std::string& text)
{
    return WaitForDialog("a dialog with \"" + text + '"', Shows(text));
}

DialogDriver DialogDriver::WaitForControl(int id)
{
    return WaitForDialog("a dialog with control " + std::to_string(id), Has(id));
}

std::optional<DialogDriver> DialogDriver::FindMessageBox()
{
    return FindDialog(Has(kMessageBoxIconId));
}

DialogDriver DialogDriver::WaitForMessageBox()
{
    return WaitForControl(kMessageBoxIconId);
}

HWND DialogDriver::Item(int id) const
{
    const HWND item = GetDlgItem(m_window, id);
    if (!item)
        throw std::runtime_error{"no control " + std::to_string(id) + " in: " + AllText()};
    return item;
}

std::string DialogDriver::Caption() const
{
    return WindowText(m_window);
}

std::string DialogDriver::Text(int id) const
{
    return WindowText(Item(id));
}

std::string DialogDriver::AllText() const
{
    std::string text = Caption();
    for (HWND item = GetWindow(m_window, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT))
        if (IsWindowVisible(item))
            text += '\n' + WindowText(item);
    return text;
}

bool DialogDriver::IsEnabled(int id) const
{
    return IsWindowEnabled(Item(id));
}

bool DialogDriver::IsVisible(int id) const
{
    return IsWindowVisible(Item(id));
}

bool DialogDriver::IsChecked(int id) const
{
    return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DialogDriver::Type(int id, const std::string& text) const
{
    SendMessageA(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void DialogDriver::Press(int id) const
{
    WaitOrListDialogs("button " + std::to_string(id), [&] { return IsEnabled(id) && IsVisible(id); });
    const LONG kind = GetWindowLongA(Item(id), GWL_STYLE) & BS_TYPEMASK;
    // A push button may open another dialog, so its command is posted. The others change state before this returns.
    if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW)
        PostMessageA(m_window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    else
        SendMessageA(Item(id), BM_CLICK, 0, 0);
}

void DialogDriver::Answer(int id) const
{
    Press(id);
    WaitUntilClosed();
}

void DialogDriver::Close() const
{
    PostMessageA(m_window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogDriver::WaitForText(const std::string& text) const
{
    WaitOrListDialogs('"' + text + '"', [&] { return Shows(text)(*this); });
}

void DialogDriver::WaitUntilClosed() const
{
    WaitOrListDialogs("a dialog to close", [&] { return !IsWindow(m_window); });
}

void DialogDriver::Screenshot(const std::string& name) const
{
    // Painting comes last in the other thread's queue, and reaches the screen once that thread is idle.
    WaitUntil("a dialog to be painted", [&] { return !GetUpdateRect(m_window, nullptr, FALSE); });
    Sleep(300);
    SaveScreenshot(OutputFolder() + name + ".png", m_window);
}

} // namespace omvi
