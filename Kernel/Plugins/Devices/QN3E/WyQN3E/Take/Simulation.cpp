#include "Take/Simulation.h"

#include "DateTime.h"
#include "Log.h"
#include "Messages.h"
#include "Resource.h"
#include "Take/HostTake.h"
#include "Take/TakeWindow.h"

#include "Common/Plugin/AutoPostSettings.h"
#include "Common/Plugin/TakeType.h"
#include "Platform/MessageLoop.h"
#include "Platform/Text.h"
#include "Platform/Win32Error.h"
#include "Platform/Window.h"

#include "WyImaging.h"

namespace omvi
{
namespace
{

using namespace std::chrono_literals;

constexpr int kBandWidth = 100;
constexpr DWORD kShortSide = 200;
constexpr DWORD kLongSide = 400;

// The seconds of the simulated take.
constexpr int kBlinksAfter = 3;
constexpr int kExposedAfter = 5;
constexpr int kImageAfter = 10;

class CDlgSimulation : public TakeWindow
{
public:
    explicit CDlgSimulation(VerbContext& context) : TakeWindow{context, kBandWidth} {}

    /// False when it is cancelled.
    bool CountDown()
    {
        SetStatusText("Simulating X-Ray image");
        ShowAtOnce(Window());
        while (!IsTakeCancelled())
        {
            if (TickCount() >= kImageAfter)
                return true;
            SetStatusText(Format("Simulated image will be transferred in %d seconds...", kImageAfter - TickCount()));
            SetBlinking(TickCount() > kBlinksAfter);
            EnableCancelButton(TickCount() <= kExposedAfter);
            WaitForMessage(100ms);
        }
        return false;
    }
};

HRESULT Fail(HRESULT result, const char* details)
{
    return ShowErrorText(result, IDS_SIMULATION_FAILED, nullptr, details);
}

void Label(const HostImageWindow& window, const CVantiroImageDriver& image, const VerbContext& context)
{
    const OleDate now = OleDate::Now();
    const std::string title = FormatDateTime(now, kTimeOfDay);
    window.SetTitle(title);
    image.SetSoftware(
        Format("%s|%s|.|.|.|.|0|0", OwnText(IDS_SHORT_PRODUCT_NAME).c_str(), context.settings.shortVersion.c_str()));
    image.SetTitle(title);
    image.SetMake(OwnText(IDS_MAKER));
    image.SetHardware(OwnText(IDS_CAPTION));
    image.SetDate(now);
    image.SetRegion(context.request.region);
    image.SetKind(kIntraoralKind);
    image.SetNamedText("WyPostProcessing", MakeAutoPostXml(context.settings.configurationFolder));
}

HRESULT DeliverTestImage(const VerbContext& context, const HostExam& exam, HostTake& hostTake)
{
    CWyImage image;
    const HRESULT made = image.CreateTestImage(kShortSide, kLongSide, static_cast<WORD>(context.settings.bitDepth));
    if (FAILED(made))
        return Fail(made, "Couldn't create simulated image.");

    ComPtr<IDispatch> window, created;
    const HRESULT result =
        CWyImagePM::CreateImage(image, false, nullptr, window.GetAddressOf(), created.GetAddressOf());
    if (FAILED(result) || !created)
        return Fail(FAILED(result) ? result : E_FAIL, "Couldn't transfer simulated image to VANTIRO.");
    Label(HostImageWindow{window.Get()}, CVantiroImageDriver{created.Get()}, context);
    exam.Refresh();
    hostTake.NotifyImages(Dispatch{window.Get()});
    return S_OK;
}

} // namespace

HRESULT DoSimulation(VerbContext& context)
{
    LogInformation("Entering simulation mode...");
    const CVantiroAppDriver host = FindRunningVantiro();
    if (!host)
        return E_INVALIDARG;
    HostTake hostTake{host};
    hostTake.ShowRunning();
    const HostExam exam = host.GetExam();
    if (!exam)
        return Fail(kCancelled, "Could not get active VANTIRO exam.");

    const OwnerDialog owner = context.MakeOwner();
    CDlgSimulation dialog{context};
    try
    {
        dialog.CreateModeless(owner.Window());
    }
    catch (const Win32Error&)
    {
        return Fail(kCancelled, "Couldn't create take dialog.");
    }
    if (!dialog.CountDown())
        return kCancelled;
    dialog.End(IDOK);
    return DeliverTestImage(context, exam, hostTake);
}

HRESULT DoSimulationConst(VerbContext& context)
{
    CWyImage image;
    image.CreateTestImage(kLongSide, kShortSide, 8);
    image.SetType(kIntraoralKind);
    image.SetRegio(context.request.region.c_str());
    CWyImageQmConst::TransferToQmConst(image, "Test", "");
    return S_OK;
}

HRESULT DoSimulationService(VerbContext&)
{
    return E_NOTIMPL;
}

} // namespace omvi
