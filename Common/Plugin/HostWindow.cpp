#include "Common/Plugin/HostWindow.h"

#include "Common/Host/HostNames.h"
#include "Platform/Module.h"

#include <versionhelpers.h>

namespace omvi
{
namespace
{

/// A dialog template without menu, class, caption and controls.
struct alignas(DWORD) EmptyTemplate
{
    DLGTEMPLATE dialog;
    WORD menuClassAndCaption[3];
};

INT_PTR CALLBACK IgnoreMessage(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

} // namespace

HWND GetHostWindow(HWND requested, bool standardOrTemplate)
{
    return IsWindow(requested) ? requested
                               : FindWindowA(standardOrTemplate ? kMainFrameClass : kConstancyFrameClass, nullptr);
}

bool PostPluginFinished(HWND constancyWindow)
{
    return constancyWindow && PostMessageA(constancyWindow, WM_COMMAND, kConstancyEndCommand, 0);
}

bool UseParentWindow(const IniFile& settings)
{
    return IsWindowsVistaOrGreater() ? settings.ReadInt("WyQN3USB", "UseParentVista", 1) != 0
                                     : settings.ReadInt("WyQN3USB", "UseParentAnyhow", 0) != 0;
}

WindowHandle CreateOwnerDialog(HWND hostWindow)
{
    RECT host{};
    if (!GetWindowRect(hostWindow, &host))
        hostWindow = nullptr;

    EmptyTemplate empty{};
    empty.dialog.style = WS_POPUP | WS_CAPTION | DS_SETFOREGROUND | DS_MODALFRAME | DS_SYSMODAL;
    empty.dialog.cx = empty.dialog.cy = 1;
    WindowHandle dialog{CreateDialogIndirectParamA(ThisModule(), &empty.dialog, hostWindow, IgnoreMessage, 0)};
    if (dialog)
    {
        SetWindowPos(dialog.Get(), nullptr, (host.left + host.right) / 2, (host.top + host.bottom) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetForegroundWindow(dialog.Get());
    }
    return dialog;
}

void ActivateHostWindow(WindowHandle ownerDialog, HWND hostWindow)
{
    ownerDialog.Reset();
    if (IsWindow(hostWindow))
        SetForegroundWindow(GetLastActivePopup(hostWindow));
}

} // namespace omvi
