#pragma once

#include "Platform/Handle.h"
#include "Platform/IniFile.h"

namespace omvi
{

/// The request's window while that exists. Otherwise VANTIRO's main window for a standard or template take, and its
/// constancy-test window for every other verb; null when that does not exist either.
HWND GetHostWindow(HWND requested, bool standardOrTemplate);

/// Tells the constancy-test window that the plug-in has finished. False without a window.
bool PostPluginFinished(HWND constancyWindow);

/// Whether, by the program's settings, dialogs are to take VANTIRO's window as their parent.
bool UseParentWindow(const IniFile& settings);

/// An invisible window in the foreground, over the centre of `hostWindow` (which may be null), as the parent of a
/// verb's dialogs. They then lie in front of VANTIRO without disabling it. Empty when it cannot be made.
WindowHandle CreateOwnerDialog(HWND hostWindow);

/// Destroys the owner dialog and gives the foreground back to VANTIRO.
void ActivateHostWindow(WindowHandle ownerDialog, HWND hostWindow);

/// The owner dialog for as long as a verb shows dialogs.
class OwnerDialog
{
public:
    explicit OwnerDialog(HWND hostWindow) : m_hostWindow{hostWindow}, m_dialog{CreateOwnerDialog(hostWindow)} {}
    ~OwnerDialog() { ActivateHostWindow(std::move(m_dialog), m_hostWindow); }

    /// Null when it could not be made: the dialogs then have no parent.
    HWND Window() const { return m_dialog.Get(); }

private:
    HWND m_hostWindow;
    WindowHandle m_dialog;
};

} // namespace omvi
