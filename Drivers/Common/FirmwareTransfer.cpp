#include "Drivers/Common/FirmwareTransfer.h"

#include <algorithm>
#include <thread>

namespace omvi
{
namespace
{

using namespace std::chrono_literals;

constexpr USB_COMMAND kPoll{0x42, 6, 0};
constexpr USB_COMMAND kQueryVersion{0x53, 0, 0};
constexpr USB_COMMAND kErase{0x57, 0, 0};
constexpr uint32_t kAnnounce = 0x50;
constexpr uint32_t kImageLength = 1;
constexpr uint32_t kCheckValue = 2;

constexpr std::byte kCheckFailed{6};
constexpr long kProgressOfErase = 10;
constexpr long kProgressOfData = 90;

IO_ERROR Announce(UsbChannel& channel, uint32_t item, uint32_t value)
{
    if (!channel.SendCommand({kAnnounce, item, value}))
        return USB_WRITE_ERROR;
    LoaderAnswer answer;
    return channel.ReadData(answer) ? SUCCESS : USB_READ_ERROR;
}

IO_ERROR Erase(UsbChannel& channel, std::chrono::seconds limit, const FirmwareProgress& progress)
{
    constexpr auto kUsualTime = 30s;

    if (!channel.SendCommand(kErase))
        return USB_WRITE_ERROR;
    const auto start = std::chrono::steady_clock::now();
    progress(1);
    for (LoaderAnswer answer; !channel.ReadData(answer);)
    {
        const auto elapsed = std::chrono::floor<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        if (elapsed > limit)
            return TIMEOUT;
        std::this_thread::sleep_for(100ms);
        progress(EstimateProgress(1, kProgressOfErase, elapsed, kUsualTime));
    }
    return SUCCESS;
}

IO_ERROR SendData(UsbChannel& channel, ByteView image, size_t fileSize, const FirmwareProgress& progress)
{
    for (size_t sent = 0; sent < image.size();)
    {
        const ByteView piece = image.subspan(sent, std::min(kFirmwarePieceSize, image.size() - sent));
        sent += piece.size();
        progress(kProgressOfErase + static_cast<long>(uint64_t{sent} * kProgressOfData / fileSize));
        std::this_thread::sleep_for(50ms);
        if (!channel.WriteData(piece))
            return USB_WRITE_ERROR;
    }
    LoaderAnswer answer;
    if (!channel.ReadData(answer))
        return USB_READ_ERROR;
    return answer[2] == kCheckFailed ? VERIFY_FAIL : SUCCESS;
}

} // namespace

long EstimateProgress(long start, long span, std::chrono::seconds elapsed, std::chrono::seconds usualTime)
{
    return std::min(start + static_cast<long>(span * elapsed / usualTime), kProgressComplete);
}

bool PollLoader(UsbChannel& channel)
{
    LoaderAnswer answer;
    return channel.Ask(kPoll, answer);
}

std::optional<uint32_t> QueryFlashCapacity(UsbChannel& channel)
{
    LoaderAnswer answer;
    return channel.Ask(kQueryVersion, answer) ? std::optional{FlashCapacity(answer)} : std::nullopt;
}

IO_ERROR AnnounceImageLength(UsbChannel& channel, uint32_t length)
{
    return Announce(channel, kImageLength, length);
}

IO_ERROR SendFirmwareImage(UsbChannel& channel, ByteView file, std::chrono::seconds eraseLimit,
                           const FirmwareProgress& progress)
{
    const FirmwareImageHeader header = ParseFirmwareImageHeader(file);
    progress(0);
    IO_ERROR result = AnnounceImageLength(channel, header.imageLength);
    if (result == SUCCESS)
        result = Announce(channel, kCheckValue, header.checkValue);
    if (result == SUCCESS)
        result = Erase(channel, eraseLimit, progress);
    return result == SUCCESS ? SendData(channel, file.first(header.imageLength), file.size(), progress) : result;
}

} // namespace omvi
