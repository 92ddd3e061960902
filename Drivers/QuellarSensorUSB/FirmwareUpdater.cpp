#include "FirmwareUpdater.h"

#include "Drivers/Common/FirmwareFiles.h"
#include "HexDownload.h"
#include "Platform/WaitCursor.h"

#include <thread>

namespace omvi::quellar
{
namespace
{

using namespace std::chrono_literals;
using std::this_thread::sleep_for;

/// The part of the flash that is not for the image.
constexpr uint32_t kReservedFlash = 0x20000;

} // namespace

CFirmwareUpdater::CFirmwareUpdater(Connection& connection, FirmwareProgress progress)
    : m_connection{connection}, m_progress{std::move(progress)}, m_answered{WaitAnswer()}
{
}

IO_ERROR CFirmwareUpdater::UpgradeHeaderImage(const std::string& path)
{
    if (path.empty())
        return INVALID_ARGUMENT;
    if (!m_answered)
        return DEV_IO_FAIL;
    const auto file = ReadFirmwareFile(path);
    if (!file)
        return FILE_READ_FAIL;
    const FirmwareImageHeader header = ParseFirmwareImageHeader(*file);
    if (!header.IsWholeIn(file->size()))
        return FILE_SIZE_FAIL;

    UsbChannel& channel = m_connection.Channel();
    if (!channel.SendCommand(kLoaderMode.Enter()))
        return USB_WRITE_ERROR;
    if (header.IsTooLarge(file->size(), QueryFlashCapacity(channel).value_or(0), kReservedFlash))
        return FILE_SIZE_FAIL;
    const IO_ERROR result = SendFirmwareImage(channel, *file, m_connection.Limits().firmwareImage, m_progress);
    if (result != SUCCESS && result != VERIFY_FAIL)
        return result;

    const WaitCursor waiting;
    if (!channel.SendCommand(kLoaderMode.Leave()) || !m_connection.RequestRestart())
        return USB_WRITE_ERROR;
    Reconnect();
    return result;
}

IO_ERROR CFirmwareUpdater::UpgradeRawImage(const std::string& path)
{
    if (!m_answered)
        return DEV_IO_FAIL;
    const auto file = ReadFirmwareFile(path);
    if (!file)
        return FILE_READ_FAIL;
    m_progress(0);
    if (file->empty())
        return FILE_SIZE_FAIL;

    if (const IO_ERROR result = SendRawImage(*file); result != SUCCESS)
        return result;
    if (!WaitUntilRawImageIsStored())
        return TIMEOUT;
    if (!m_connection.Channel().SendCommand(kRawImageMode.Leave()))
        return USB_WRITE_ERROR;
    m_progress(kProgressComplete);

    const WaitCursor waiting;
    m_connection.RequestRestart();
    Reconnect();
    return SUCCESS;
}

IO_ERROR CFirmwareUpdater::FieldUpgrade(const FieldUpgradeTexts& texts)
{
    constexpr long kLoaderSent = 30;

    if (!m_answered)
        return DEV_IO_FAIL;
    m_progress(1);
    if (!DownloadHexFile(texts.loader, kLoaderProgramMode, 0, kLoaderSent))
        return USB_WRITE_ERROR;

    const WaitCursor waiting;
    m_connection.RequestRestart();
    if (!Reconnect())
        return USB_WRITE_ERROR;
    sleep_for(1s);
    if (!DownloadHexFile(texts.firmware, kFlashDataMode, kLoaderSent + 1, kProgressComplete))
        return USB_WRITE_ERROR;
    m_connection.Restart();
    return SUCCESS;
}

bool CFirmwareUpdater::WaitAnswer()
{
    constexpr int kPolls = 2;
    for (int poll = 0; poll < kPolls; ++poll)
    {
        if (PollLoader(m_connection.Channel()))
            return true;
        sleep_for(200ms);
    }
    return false;
}

/// After a restart the sensor has to answer twice.
bool CFirmwareUpdater::Reconnect()
{
    m_connection.Reopen();
    return WaitAnswer() && WaitAnswer();
}

IO_ERROR CFirmwareUpdater::SendRawImage(ByteView image)
{
    UsbChannel& channel = m_connection.Channel();
    if (!channel.SendCommand(kRawImageMode.Enter()))
        return USB_WRITE_ERROR;
    if (const IO_ERROR result = AnnounceImageLength(channel, static_cast<uint32_t>(image.size())); result != SUCCESS)
        return result;
    if (!channel.SendCommand(kStartRawImage(image.size())))
        return USB_WRITE_ERROR;
    m_progress(1);
    if (!WriteInPieces(channel, image))
        return USB_WRITE_ERROR;
    m_progress(5);
    LoaderAnswer received;
    return channel.ReadData(received) ? SUCCESS : USB_READ_ERROR;
}

bool CFirmwareUpdater::WaitUntilRawImageIsStored()
{
    constexpr long kStoring = 10;

    const auto start = std::chrono::steady_clock::now();
    m_progress(kStoring);
    for (LoaderAnswer stored; !m_connection.Channel().ReadData(stored);)
    {
        const auto elapsed = std::chrono::floor<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        if (elapsed > m_connection.Limits().firmwareImage)
            return false;
        m_progress(EstimateProgress(kStoring, kProgressComplete - kStoring, elapsed, 30s));
        // A read from a sensor that has gone fails at once.
        sleep_for(100ms);
    }
    return true;
}

bool CFirmwareUpdater::DownloadHexFile(std::string_view text, Mode kind, long progressFrom, long progressTo)
{
    const auto showProgress = [&](std::chrono::seconds elapsed) {
        m_progress(EstimateProgress(progressFrom + 3, progressTo - progressFrom, elapsed, 20s));
    };
    if (!DownloadHexText(m_connection, kind, text, showProgress))
        return false;
    m_progress(progressTo);
    sleep_for(500ms);
    return true;
}

} // namespace omvi::quellar
