#include "Platform/Dialog.h"

#include "Platform/Handle.h"
#include "Platform/Text.h"
#include "Platform/Win32Error.h"

#include <utility>

#include <commctrl.h>

namespace omvi
{
namespace
{

void RegisterCommonControls()
{
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_INTERNET_CLASSES};
    InitCommonControlsEx(&classes);
}

/// For these a dialog procedure returns the result itself.
bool ReturnsResultDirectly(UINT message)
{
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           message == WM_QUERYDRAGICON;
}

bool ShowsBitmap(HWND control)
{
    char className[sizeof WC_STATICA + 1]{};
    GetClassNameA(control, className, sizeof className);
    return EqualsIgnoreCase(className, WC_STATICA) && (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
}

/// A picture control loads the bitmap that the template names, but cannot be relied on to delete it.
void DeleteBitmaps(HWND dialog)
{
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
        if (ShowsBitmap(control))
            const BitmapHandle taken{reinterpret_cast<HBITMAP>(SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, 0))};
}

} // namespace

std::string WindowText(HWND window)
{
    // GetWindowText does not read the controls of another process.
    std::string text(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0), '\0');
    text.resize(SendMessageA(window, WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(text.data())));
    return text;
}

Dialog::~Dialog()
{
    if (m_window)
    {
        SetWindowLongPtrA(m_window, DWLP_USER, 0);
        DestroyWindow(m_window);
    }
}

int Dialog::DoModal(HWND owner)
{
    RegisterCommonControls();
    m_modal = true;
    const INT_PTR result =
        DialogBoxParamA(m_module, MAKEINTRESOURCEA(m_templateId), owner, Procedure, reinterpret_cast<LPARAM>(this));
    RethrowFailure();
    if (result == -1)
        ThrowLastError("Cannot create a dialog");
    return static_cast<int>(result);
}

void Dialog::CreateModeless(HWND owner)
{
    RegisterCommonControls();
    m_modal = false;
    CreateDialogParamA(m_module, MAKEINTRESOURCEA(m_templateId), owner, Procedure, reinterpret_cast<LPARAM>(this));
    RethrowFailure();
    if (!m_window)
        ThrowLastError("Cannot create a dialog");
}

void Dialog::End(int result)
{
    if (m_window && m_modal)
        EndDialog(m_window, result);
    else if (m_window)
        DestroyWindow(m_window);
}

void Dialog::FocusItem(int id) const
{
    SendMessageA(m_window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id)), TRUE);
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        reinterpret_cast<Dialog*>(lParam)->m_window = window;
    }
    if (message == WM_DESTROY)
        DeleteBitmaps(window);
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
    if (!dialog)
        return FALSE;
    if (message == WM_NCDESTROY)
    {
        dialog->m_window = nullptr;
        return FALSE;
    }
    try
    {
        return dialog->Route(message, wParam, lParam);
    }
    catch (...)
    {
        dialog->m_failure = std::current_exception();
        dialog->End(IDABORT);
        return TRUE;
    }
}

INT_PTR Dialog::Route(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const std::optional<LRESULT> result = OnMessage(message, wParam, lParam))
    {
        SetWindowLongPtrA(m_window, DWLP_MSGRESULT, *result);
        return ReturnsResultDirectly(message) ? *result : TRUE;
    }
    switch (message)
    {
    case WM_INITDIALOG:
        OnInitDialog();
        return !IsChild(m_window, GetFocus());
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            OnOK();
        else if (LOWORD(wParam) == IDCANCEL)
            OnCancel();
        else
            OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_TIMER:
        OnTimer(wParam);
        return TRUE;
    default:
        return FALSE;
    }
}

void Dialog::RethrowFailure()
{
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

} // namespace omvi
