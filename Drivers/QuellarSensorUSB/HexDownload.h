#pragma once

#include "Connection.h"
#include "Requests.h"

#include <functional>

namespace omvi::quellar
{

/// Writes a payload in the pieces that the sensor can take.
bool WriteInPieces(UsbChannel& channel, ByteView payload);

/// Sends a hex text as `kLoaderProgramMode` or `kFlashDataMode` and waits until the sensor has processed it.
/// `whileWaiting` is told the time waited so far, beginning with 0.
bool DownloadHexText(Connection& connection, Mode kind, std::string_view text,
                     const std::function<void(std::chrono::seconds)>& whileWaiting = {});

} // namespace omvi::quellar
