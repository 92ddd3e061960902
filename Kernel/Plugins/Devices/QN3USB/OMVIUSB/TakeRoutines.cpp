#include "TakeRoutines.h"

#include "BaseException.h"
#include "OMVIUSB.h"
#include "PluginLog.h"
#include "TakeDialog.h"

#include "Common/Host/Vantiro.h"
#include "Common/Plugin/HostWindow.h"

namespace omvi::usb
{
namespace
{

TakeEnd ShowTakeDialog(CQN3USBDeviceManager& manager)
{
    // The setting only decides whether VANTIRO's window is looked for again now. The dialog lies over that window,
    // and VANTIRO comes to the front after the take, either way.
    const Request& request = manager.GetRequest();
    const OwnerDialog owner{UseParentWindow(manager.GetSettings().Ini())
                                ? GetHostWindow(request.hostWindow, IsForExam(request.verb))
                                : request.hostWindow};
    return CQN3USBTakeDialog{manager}.Run(owner.Window());
}

HRESULT Refuse(const Settings& settings, UINT textId, const char* logText)
{
    ShowMessage(settings, nullptr, {.textId = textId, .style = MB_ICONEXCLAMATION});
    LogInfo("%s", logText);
    return E_FAIL;
}

const char* CauseOf(TakeEnd end)
{
    return end == TakeEnd::ClosedByUser ? "User break" : end == TakeEnd::TimedOut ? "Timeout" : "Error";
}

HRESULT DoStandardTake(CQN3USBDeviceManager& manager)
{
    LogInfo("Do standard take...");
    const Settings& settings = manager.GetSettings();
    const CVantiroAppDriver host = FindRunningVantiro();
    if (!host)
        return Refuse(settings, IDS_NO_HOST, "Could not connect to VANTIRO Application.");

    const std::string idleStatus = Text(IDS_HOST_READY);
    host.SetStatusText(settings.productDisplayName);
    HostExam exam = host.GetExam();
    if (!exam)
    {
        const HRESULT refusal = Refuse(settings, IDS_NO_EXAM, "Could not get active exam.");
        host.SetStatusText(idleStatus);
        return refusal;
    }

    const TakeEnd end = ShowTakeDialog(manager);
    exam = {};
    host.SetStatusText(idleStatus);
    if (end != TakeEnd::Transferred)
    {
        LogInfo("Acquisition dialog has been closed. Cause: '%s'", CauseOf(end));
        // An image may be in the exam all the same: one sensor's, before another's read failed, or one read from the
        // ready indicator in debug mode. The host is told of the take's outcome once.
        if (!manager.NotifyImages())
            host.NotifyImages(CVantiroAppDriver::kNoImages, 0, 0, {});
    }
    return S_OK;
}

HRESULT DoTemplateTake(CQN3USBDeviceManager& manager)
{
    LogInfo("Entering template mode...");
    return DoStandardTake(manager);
}

/// Also the OEM take: the two differ only in where the image goes.
HRESULT DoTestTake(CQN3USBDeviceManager& manager)
{
    const TakeEnd end = ShowTakeDialog(manager);
    return end == TakeEnd::Transferred ? S_OK : end == TakeEnd::Error ? E_FAIL : kCancelled;
}

HRESULT DoServiceTake(CQN3USBDeviceManager& manager)
{
    LogInfo("Entering service mode...");
    ShowTakeDialog(manager);
    return S_OK;
}

HRESULT RunRoutine(CQN3USBDeviceManager& manager)
{
    switch (manager.GetRequest().verb)
    {
    case Verb::Standard:
        return DoStandardTake(manager);
    case Verb::Template:
        return DoTemplateTake(manager);
    case Verb::Acceptance:
    case Verb::Constancy:
    case Verb::Oem:
        return DoTestTake(manager);
    case Verb::Service:
        return DoServiceTake(manager);
    default:
        return E_FAIL;
    }
}

} // namespace

HRESULT RunVerb(CQN3USBDeviceManager& manager)
try
{
    LogInfo("Running plugin...");
    const HRESULT result = RunRoutine(manager);
    if (result == kCancelled)
        LogInfo("Running PlugIn cancelled.");
    else if (FAILED(result))
        LogError("Error while running PlugIn. Error code: %ld", result);
    return result;
}
catch (const ComError& error)
{
    LogError("COleException occured while running plugin: '%s'. Error Code '0x%lX'", error.what(), error.Code());
    return E_FAIL;
}
catch (const std::exception& error)
{
    LogError("Exception occured while running plugin: '%s'", error.what());
    LogError("  Class of exception is: %s", ClassNameOf(error).c_str());
    return E_FAIL;
}
catch (...)
{
    LogError("Unknown Exception occured while running plugin");
    return E_FAIL;
}

} // namespace omvi::usb
