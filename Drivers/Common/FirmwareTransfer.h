#pragma once

#include "Drivers/Common/FirmwareImage.h"
#include "Drivers/Common/UsbChannel.h"
#include "OmbrikInterfaces.h"

#include <functional>

// The requests that the loaders of both generations understand.

namespace omvi
{

/// Told how far an upgrade is, from 0 to 100.
using FirmwareProgress = std::function<void(long percent)>;

inline constexpr long kProgressComplete = 100;

/// Progress by the clock, for a step that tells nothing until it is done. It can outlast its usual time.
long EstimateProgress(long start, long span, std::chrono::seconds elapsed, std::chrono::seconds usualTime);

/// Firmware goes to the sensor in pieces of this size.
inline constexpr size_t kFirmwarePieceSize = 256;

/// Whether the loader answers.
bool PollLoader(UsbChannel& channel);

/// In bytes; none when the loader does not answer.
std::optional<uint32_t> QueryFlashCapacity(UsbChannel& channel);

/// `SUCCESS`, `USB_WRITE_ERROR` or `USB_READ_ERROR`.
IO_ERROR AnnounceImageLength(UsbChannel& channel, uint32_t length);

/// Announces the image, has the flash erased and sends the image, from progress 0 to the loader's last answer. The
/// image must be whole in `file`. Only `SUCCESS` and `VERIFY_FAIL` mean that all of it went.
IO_ERROR SendFirmwareImage(UsbChannel& channel, ByteView file, std::chrono::seconds eraseLimit,
                           const FirmwareProgress& progress);

} // namespace omvi
