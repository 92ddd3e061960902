#include "DeviceManager.h"

#include "BaseException.h"

#include <algorithm>

namespace omvi::usb
{
namespace
{

using namespace std::chrono_literals;

/// For so many ticks without a sensor the user is only asked to wait.
constexpr int kCheckingTicks = 4;

constexpr auto kWarningBeforeTimeout = 5s;
constexpr DWORD kWarningHertz = 800;
constexpr DWORD kWarningMilliseconds = 1000;

/// A sensor needs this long to stop offering the image that has been read.
constexpr DWORD kSettlingMilliseconds = 750;

} // namespace

void CQN3USBDeviceManager::Update(std::chrono::milliseconds sinceLastTick)
{
    RunReportingFailures([&] { Tick(sinceLastTick); });
}

void CQN3USBDeviceManager::ReadAndDisplayAll()
{
    RunReportingFailures([&] { ForEachDevice([&](CQN3USBDevice& device) { ReadAndDisplayImage(device); }); });
}

bool CQN3USBDeviceManager::IsAnyImageAvailable() const
{
    return std::ranges::any_of(m_devices, &CQN3USBDevice::IsImageAvailable);
}

void CQN3USBDeviceManager::RunReportingFailures(const std::function<void()>& step)
try
{
    step();
}
catch (const CBaseException& error)
{
    LogError("CRITICAL: Catched base exception in [CQN3USBDeviceManager::Update].");
    LogError("%s. Details: %s.", error.UserText().c_str(), error.what());
    ReportFailure(error.AsMessage());
}
catch (const ComError& error)
{
    LogError("CRITICAL: Catched ole exception in [CQN3USBDeviceManager::Update].");
    ReportFailure({.textId = IDS_TAKE_FAILED, .details = error.what()});
}
catch (...)
{
    LogError("CRITICAL: Catched undefined exception in [CQN3USBDeviceManager::Update].");
}

void CQN3USBDeviceManager::Tick(std::chrono::milliseconds sinceLastTick)
{
    const Survey survey = PollDevices();
    const std::string status = survey.status.empty() ? NoDeviceStatus() : survey.status;
    LogStatusChange(status);
    if (m_imageTransferred && ExitUnlessImageWaits("Couldn't close app after image transfer..."))
        return;

    if (!survey.allConnected)
        UnInitAllSensors();
    else if (!survey.allInitialized)
        InitAllSensors();
    m_callbacks->CbkStatusText(status);
    m_callbacks->CbkReady(survey.ready);

    if (m_readyTime >= m_settings.takeTimeout)
        return TimeOut();
    if (m_readyTime == m_settings.takeTimeout - kWarningBeforeTimeout)
        Beep(kWarningHertz, kWarningMilliseconds);
    else if (m_demoImageDue && m_readyTime >= m_settings.demoTakeTimeout)
        return GiveDemoImage();

    m_readyTime = survey.ready ? m_readyTime + sinceLastTick : 0ms;
    if (survey.ready)
        PlayTakeSound(TakeSound::ReadyForXRay);
}

CQN3USBDeviceManager::Survey CQN3USBDeviceManager::PollDevices()
{
    Survey survey{.ready = !m_devices.empty()};
    ForEachDevice([&](CQN3USBDevice& device) {
        device.FollowSwap();
        survey.status += device.GetStateText();
        if (device.IsImageAvailable())
            FetchImage(device, survey.status);
        else if (!device.IsTriggering())
            survey.ready = false;
        survey.allConnected &= device.IsSensorConnected();
        survey.allInitialized &= device.IsInitialized();
    });
    return survey;
}

void CQN3USBDeviceManager::FetchImage(CQN3USBDevice& device, const std::string& status)
{
    m_callbacks->CbkImageComing();
    PlayTakeSound(TakeSound::XRayDetected);
    m_callbacks->CbkStatusText(status);
    ReadAndDisplayImage(device);
    m_imageTransferred = true;
}

void CQN3USBDeviceManager::ReadAndDisplayImage(CQN3USBDevice& device)
try
{
    SensorImage image = device.ReadImage();
    if (!IsAnyImageAvailable())
        m_callbacks->CbkHide();
    m_handOver.TransferImage(device, image);
    if (!IsAnyImageAvailable())
        m_handOver.NotifyImages();
    Sleep(kSettlingMilliseconds);
}
// The sensor counts as read in any case, or its image would keep the dialog open for ever, and the other sensors from
// their turn.
catch (const ComError& error)
{
    // Reading and handing over report their own failures: this one came from asking the sensors in between.
    device.AbandonImage();
    throw CBaseException{
        IDS_TRANSFER_FAILED,
        Format("Error occured while reading and display image: Ole exception = %s, Error Code = 0x%lX.", error.what(),
               error.Code())};
}
catch (...)
{
    device.AbandonImage();
    throw;
}

std::string CQN3USBDeviceManager::NoDeviceStatus()
{
    if (m_noDeviceTicks == kCheckingTicks)
        return Text(IDS_NO_SENSOR);
    ++m_noDeviceTicks;
    return Text(IDS_CHECKING_SENSOR);
}

void CQN3USBDeviceManager::LogStatusChange(const std::string& status)
{
    if (status != m_lastState && !status.empty())
        LogInfo("Device state = %s.", status.substr(0, status.size() - 1).c_str());
    m_lastState = status;
}

void CQN3USBDeviceManager::InitAllSensors()
{
    bool failed = false;
    ForEachDevice([&](CQN3USBDevice& device) {
        if (failed || device.IsInitialized())
            return;
        LogInfo("InitAllSensors() Device is not initialized.");
        m_callbacks->CbkStatusText(Text(IDS_CHECKING_SENSOR));
        failed = !device.Init();
    });
    if (failed)
    {
        LogError("InitAllSensors() Device init failure.");
        UnInitAllSensors();
    }
}

void CQN3USBDeviceManager::UnInitAllSensors()
{
    // A sensor that was exposed after this tick had asked it keeps its image for the next one.
    ForEachDevice([](CQN3USBDevice& device) {
        if (!device.IsImageAvailable())
            device.UnInit();
    });
}

void CQN3USBDeviceManager::TimeOut()
{
    m_readyTime = 0ms;
    UnInitAllSensors();
    m_callbacks->CbkReady(false);
    m_callbacks->CbkTakeTimeout();
}

void CQN3USBDeviceManager::GiveDemoImage()
{
    m_callbacks->CbkStatusText(Text(IDS_XRAY_DETECTED));
    m_demoImageDue = false;
    m_handOver.TransferDemoImage();
    ExitUnlessImageWaits("Couldn't close app after demoimage transfer...");
}

bool CQN3USBDeviceManager::ExitUnlessImageWaits(const char* failureLogText)
{
    if (IsAnyImageAvailable())
        return false;
    m_handOver.NotifyImages();
    const bool closed = m_callbacks->CbkExit();
    if (!closed)
        LogError("%s", failureLogText);
    return closed;
}

} // namespace omvi::usb
