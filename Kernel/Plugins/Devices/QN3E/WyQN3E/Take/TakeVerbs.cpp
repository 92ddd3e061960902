#include "Take/TakeVerbs.h"

#include "Log.h"
#include "Messages.h"
#include "Resource.h"
#include "Take/DlgService.h"
#include "Take/DlgTake.h"

#include "Platform/Com.h"
#include "Platform/MessageLoop.h"
#include "Platform/Win32Error.h"
#include "Platform/Window.h"

namespace omvi
{
namespace
{

using namespace std::chrono_literals;

/// The dialog's end code; none, after telling the user, when it cannot be made.
std::optional<int> RunTakeDialog(VerbContext& context, TakeKind kind, int binning, const char* failureLog)
{
    const bool isPatient = kind == TakeKind::Patient;
    CDlgTake dialog{context, kind, binning};
    int end = IDCANCEL;
    try
    {
        end = dialog.DoModal((isPatient ? context.MakeOwner() : context.MakeForcedOwner()).Window());
    }
    catch (...)
    {
        // What breaks off a take under way fails the verb. The OEM caller learns of it as of a dialog that failed.
        if (dialog.HasBegun() && context.request.verb != Verb::Oem)
            throw;
        LogError("%s %s", failureLog, CaughtError().what());
        ShowError(nullptr, IDS_INTERNAL_ERROR);
        return std::nullopt;
    }
    if (end == IDOK)
        context.devices.UpdateNetworkInfo(context.request.deviceId, isPatient);
    return end;
}

} // namespace

HRESULT DoStandard(VerbContext& context)
{
    LogInformation("Entering normal take mode...");
    return RunTakeDialog(context, TakeKind::Patient, 1, "Could not create take dialog.") ? S_OK : kCancelled;
}

HRESULT DoTemplate(VerbContext& context)
{
    LogInformation("DoTemplate() Entering template mode...");
    return DoStandard(context);
}

HRESULT DoOEM(VerbContext& context)
{
    LogInformation("Entering oem take mode...");
    // The result names this file whatever happens, and it must never be the previous patient's.
    DeleteFileA(context.settings.oemResultFile.c_str());
    return RunTakeDialog(context, TakeKind::Patient, 1, "Could not create oem take dialog.") == IDOK ? S_OK
                                                                                                     : kCancelled;
}

HRESULT DoService(VerbContext& context)
{
    LogInformation("Entering service take mode...");
    const TakeKind kind = context.request.verb == Verb::Acceptance ? TakeKind::Acceptance : TakeKind::Constancy;
    return RunTakeDialog(context, kind, context.settings.hardwareBinning, "Could not create service take dialog.")
               ? S_OK
               : kCancelled;
}

HRESULT DoServiceDialog(VerbContext& context)
{
    const OwnerDialog owner = context.MakeForcedOwner();
    CDlgService dialog{context};
    try
    {
        dialog.CreateModeless(owner.Window());
    }
    catch (const Win32Error& error)
    {
        LogError("Could not create service dialog. %s", error.what());
        return kCancelled;
    }
    dialog.PositionAtHostRect(context.request.windowRect);
    ShowAtOnce(dialog.Window());
    while (PumpMessages(dialog.Window()) && !dialog.IsClosed())
        WaitForMessage(100ms);
    return S_OK;
}

} // namespace omvi
