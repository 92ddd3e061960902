#include "HexDownload.h"

#include "Drivers/Common/FirmwareTransfer.h"

#include <thread>

namespace omvi::quellar
{
namespace
{

using namespace std::chrono_literals;

bool SendHexText(UsbChannel& channel, Mode kind, std::string_view text)
{
    if (text.empty() || !channel.SendCommand(kind.Enter(text.size())) || !WriteInPieces(channel, AsBytes(text)))
        return false;
    std::this_thread::sleep_for(1s);
    LoaderAnswer answer;
    if (!channel.ReadData(answer))
        return false;
    // The first record may be from before the download.
    USB_STATUS stale;
    channel.WaitForStatus(stale, {1s});
    return true;
}

} // namespace

bool WriteInPieces(UsbChannel& channel, ByteView payload)
{
    for (size_t sent = 0; sent < payload.size(); sent += kFirmwarePieceSize)
        if (!channel.WriteData(payload.subspan(sent, std::min(kFirmwarePieceSize, payload.size() - sent))))
            return false;
    return true;
}

bool DownloadHexText(Connection& connection, Mode kind, std::string_view text,
                     const std::function<void(std::chrono::seconds)>& whileWaiting)
{
    constexpr auto kRound = 100ms;

    if (!SendHexText(connection.Channel(), kind, text))
        return false;
    const auto start = std::chrono::steady_clock::now();
    for (USB_STATUS status; status.state != kStateDownloadProcessed;)
    {
        const auto elapsed = std::chrono::floor<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        if (elapsed > connection.Limits().hexText)
            return false;
        if (whileWaiting)
            whileWaiting(elapsed);
        if (connection.Channel().WaitForStatus(status, {kRound}) == TransferResult::Failed)
            std::this_thread::sleep_for(kRound);
    }
    return true;
}

} // namespace omvi::quellar
