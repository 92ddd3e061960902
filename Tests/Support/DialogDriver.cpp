#include "Tests/Support/DialogDriver.h"

#include "Platform/Encoding.h"
#include "Platform/Text.h"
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

/// What a window is called, without a message to its thread, which may be the one that is stuck.
std::string Describe(HWND window)
{
    std::wstring text(256, L'\0');
    text.resize(InternalGetWindowText(window, text.data(), static_cast<int>(text.size())));
    DWORD processId = 0;
    const DWORD threadId = GetWindowThreadProcessId(window, &processId);
    return Format("window %p \"%s\" of thread %lu in process %lu", static_cast<void*>(window), ToAnsi(text).c_str(),
                  threadId, processId);
}

using std::chrono::milliseconds;

constexpr milliseconds kWindowPatience{kPatienceMilliseconds};
/// For the dialogs that are listed when a wait has failed, which may have failed on one of them.
constexpr milliseconds kListingPatience{2000};

/// Sends a message to a window of another thread or process, and gives up when that thread has not taken it within
/// `patience`. The plug-ins talk to their devices on the thread of their dialogs, which then answers nothing for as
/// long as the device's own timeouts, so a thread that is merely busy is waited for (`SMTO_ABORTIFHUNG` would give up
/// on one that has not asked for messages for five seconds), and one that never answers fails the test rather than
/// holding it beyond every limit. A window that has gone meanwhile answers 0.
std::optional<LRESULT> SendWithin(milliseconds patience, HWND window, UINT message, WPARAM wParam = 0,
                                  LPARAM lParam = 0)
{
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, static_cast<UINT>(patience.count()),
                            &result) ||
        !IsWindow(window))
        return static_cast<LRESULT>(result);
    return std::nullopt;
}

/// `asked` says what the window was asked.
[[noreturn]] void GiveUp(HWND window, const std::string& asked)
{
    throw GaveUpWaitingFor(Describe(window) + " to answer " + asked);
}

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    if (const std::optional<LRESULT> result = SendWithin(kWindowPatience, window, message, wParam, lParam))
        return *result;
    GiveUp(window, Format("message 0x%04X", message));
}

/// A control keeps its own text, which only its thread can tell.
std::optional<std::string> TextWithin(milliseconds patience, HWND window)
{
    const std::optional<LRESULT> length = SendWithin(patience, window, WM_GETTEXTLENGTH);
    if (!length)
        return std::nullopt;
    std::string text(*length, '\0');
    const std::optional<LRESULT> copied =
        SendWithin(patience, window, WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(text.data()));
    if (!copied)
        return std::nullopt;
    text.resize(*copied);
    return text;
}

std::string TextOf(HWND window)
{
    if (std::optional<std::string> text = TextWithin(kWindowPatience, window))
        return *std::move(text);
    GiveUp(window, "what its text is");
}

std::vector<HWND> VisibleControls(HWND dialog)
{
    std::vector<HWND> controls;
    for (HWND item = GetWindow(dialog, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT))
        if (IsWindowVisible(item))
            controls.push_back(item);
    return controls;
}

/// What a dialog shows, or who it is when its thread does not answer.
std::string Listing(HWND dialog)
{
    const std::string unanswered = Describe(dialog) + ", whose thread does not answer";
    std::optional<std::string> text = TextWithin(kListingPatience, dialog);
    if (!text)
        return unanswered;
    for (const HWND control : VisibleControls(dialog))
    {
        const std::optional<std::string> line = TextWithin(kListingPatience, control);
        if (!line)
            return unanswered;
        *text += '\n' + *line;
    }
    return *text;
}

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
        message += "\nopen: " + Listing(dialog.Window());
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
    return TextOf(m_window);
}

std::string DialogDriver::Text(int id) const
{
    return TextOf(Item(id));
}

std::string DialogDriver::AllText() const
{
    std::string text = Caption();
    for (const HWND control : VisibleControls(m_window))
        text += '\n' + TextOf(control);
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
    return Send(Item(id), BM_GETCHECK) == BST_CHECKED;
}

void DialogDriver::Type(int id, const std::string& text) const
{
    Send(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void DialogDriver::Press(int id) const
{
    WaitOrListDialogs("button " + std::to_string(id), [&] { return IsEnabled(id) && IsVisible(id); });
    const LONG kind = GetWindowLongA(Item(id), GWL_STYLE) & BS_TYPEMASK;
    // A push button may open another dialog, so its command is posted. The others change state before this returns.
    if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW)
        PostMessageA(m_window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    else
        Send(Item(id), BM_CLICK);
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
