#pragma once

#include "Platform/Module.h"

#include <exception>
#include <optional>
#include <string>

namespace omvi
{

std::string WindowText(HWND window);

/// A dialog from a resource template. What a handler throws closes the dialog and comes out of `DoModal`.
class Dialog
{
public:
    explicit Dialog(int templateId, HMODULE module = ThisModule()) : m_templateId{templateId}, m_module{module} {}
    Dialog(const Dialog&) = delete;
    virtual ~Dialog();

    /// Returns what `End` was given. Throws `Win32Error` when the dialog cannot be made.
    int DoModal(HWND owner);

    /// Makes the window and returns; it lasts until `End` or this object's end. Throws `Win32Error`.
    void CreateModeless(HWND owner);

    void End(int result);

    /// Null while there is no window.
    HWND Window() const { return m_window; }

protected:
    /// The first control gets the focus unless this gives it to another.
    virtual void OnInitDialog() {}
    virtual void OnOK() { End(IDOK); }
    /// The Cancel button, Escape and the close box.
    virtual void OnCancel() { End(IDCANCEL); }
    virtual void OnCommand(int /*controlId*/, int /*notification*/) {}
    virtual void OnTimer(UINT_PTR /*timerId*/) {}

    /// Sees every message first. A value is the message's result, and nothing else is done with it.
    virtual std::optional<LRESULT> OnMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }

    HWND Item(int id) const { return GetDlgItem(m_window, id); }
    std::string ItemText(int id) const { return WindowText(Item(id)); }
    void SetItemText(int id, const std::string& text) const { SetWindowTextA(Item(id), text.c_str()); }
    bool IsChecked(int id) const { return IsDlgButtonChecked(m_window, id) == BST_CHECKED; }
    void SetChecked(int id, bool checked) const { CheckDlgButton(m_window, id, checked); }
    void EnableItem(int id, bool enabled) const { EnableWindow(Item(id), enabled); }
    void ShowItem(int id, bool shown) const { ShowWindow(Item(id), shown ? SW_SHOW : SW_HIDE); }
    void FocusItem(int id) const;
    void SetCaption(const std::string& text) const { SetWindowTextA(m_window, text.c_str()); }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Route(UINT message, WPARAM wParam, LPARAM lParam);
    void RethrowFailure();

    int m_templateId;
    HMODULE m_module;
    HWND m_window = nullptr;
    bool m_modal = false;
    std::exception_ptr m_failure;
};

} // namespace omvi
