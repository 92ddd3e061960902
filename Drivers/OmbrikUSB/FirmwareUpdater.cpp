#include "Drivers/OmbrikUSB/FirmwareUpdater.h"

#include "Drivers/Common/FirmwareFiles.h"
#include "Drivers/OmbrikUSB/DevNotifier.h"
#include "Drivers/OmbrikUSB/Requests.h"
#include "FirmwareGuards.h"
#include "Platform/File.h"

#include <thread>

namespace omvi::ombrik
{
namespace
{

using namespace std::chrono_literals;

constexpr uint16_t kBuiltInImage = 105;
constexpr uint32_t kLoaderMemory = 0x10000;
constexpr auto kRestartTime = 2s;
constexpr auto kEraseLimit = 30s;
constexpr auto kLoaderRetryPause = 200ms;

/// False unless this call has written all of it: what else lies there must not be flashed.
bool WriteBuiltInImage(const std::string& path)
try
{
    const ByteView image = EmbeddedFirmware(kBuiltInImage);
    if (image.empty() || !DeleteFileIfPresent(path))
        return false;
    WriteWholeFile(path, image);
    return true;
}
catch (const Win32Error&)
{
    return false;
}

} // namespace

bool CFirmwareUpdater::CanSwitch(const SensorDevice& device)
{
    return kOmbrikEnterLoaderGuard && kOmbrikLeaveLoaderGuard && device.Channel();
}

void CFirmwareUpdater::SwitchTo(SensorDevice& device, uint32_t guard)
{
    device.Tell(SwitchProgram(guard));
    std::this_thread::sleep_for(kRestartTime);
    device.ReopenChannel();
}

CFirmwareUpdater::CFirmwareUpdater(SensorDevice& device) : m_device{device}
{
    m_device.Disarm(); // first, since the status thread may need the channel to come to its end
    m_exchange = m_device.LockChannel();
    const NotificationPause pause;
    SwitchTo(m_device, kOmbrikEnterLoaderGuard.value());
    WaitForLoader();
}

CFirmwareUpdater::~CFirmwareUpdater()
{
    if (!m_device.Channel())
        return;
    if (!m_loaderAnswered)
    {
        m_device.ReopenChannel();
        return;
    }
    const NotificationPause pause;
    SwitchTo(m_device, kOmbrikLeaveLoaderGuard.value_or(0));
}

void CFirmwareUpdater::WaitForLoader()
{
    const auto channel = m_device.Channel();
    if (!channel)
        return;
    m_loaderAnswered = PollLoader(*channel);
    if (!m_loaderAnswered)
    {
        std::this_thread::sleep_for(kLoaderRetryPause);
        m_loaderAnswered = PollLoader(*channel);
    }
    if (m_loaderAnswered)
        m_memorySize = QueryFlashCapacity(*channel).value_or(m_memorySize);
}

IO_ERROR CFirmwareUpdater::DownloadFirmware(const std::string& path, const FirmwareProgress& progress)
{
    if (!m_loaderAnswered)
        return DEV_IO_FAIL;
    const std::optional<Bytes> file = ReadFirmwareFile(path);
    if (!file)
        return FILE_READ_FAIL;
    const FirmwareImageHeader header = ParseFirmwareImageHeader(*file);
    if (!header.hasMagic)
        return INVALID_ARGUMENT;
    if (!header.IsWholeIn(file->size()) || header.IsTooLarge(file->size(), m_memorySize, kLoaderMemory))
        return FILE_SIZE_FAIL;

    const IO_ERROR result = SendFirmwareImage(*m_device.Channel(), *file, kEraseLimit, progress);
    if (result == SUCCESS || result == VERIFY_FAIL)
        WaitForLoader();
    return result;
}

IO_ERROR UpgradeFirmware(SensorDevice& device, const std::string& path, const FirmwareProgress& progress)
{
    if (!CFirmwareUpdater::CanSwitch(device))
        return DEV_IO_FAIL;
    if (!path.empty())
        return CFirmwareUpdater{device}.DownloadFirmware(path, progress);

    const std::string builtIn = TempFolder() + "Apps.dldr";
    const ScopeExit discard{[&] { DeleteFileIfPresent(builtIn); }};
    return WriteBuiltInImage(builtIn) ? CFirmwareUpdater{device}.DownloadFirmware(builtIn, progress) : FILE_READ_FAIL;
}

} // namespace omvi::ombrik
