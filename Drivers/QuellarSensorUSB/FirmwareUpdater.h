#pragma once

#include "Connection.h"
#include "Drivers/Common/FirmwareTransfer.h"
#include "IntelHex.h"
#include "Requests.h"

namespace omvi::quellar
{

/// Downloads firmware into a sensor, and lives for one call. Each upgrade ends with the sensor's restart; a step that
/// fails ends it at once and leaves the sensor in its download mode.
class CFirmwareUpdater
{
public:
    /// Polls the sensor.
    CFirmwareUpdater(Connection& connection, FirmwareProgress progress);

    /// The USB controller's program.
    IO_ERROR UpgradeHeaderImage(const std::string& path);

    /// The FPGA's configuration.
    IO_ERROR UpgradeRawImage(const std::string& path);

    /// The firmware of the sensor itself, which comes with a loader program.
    IO_ERROR FieldUpgrade(const FieldUpgradeTexts& texts);

private:
    bool WaitAnswer();
    bool Reconnect();
    IO_ERROR SendRawImage(ByteView image);
    bool WaitUntilRawImageIsStored();
    bool DownloadHexFile(std::string_view text, Mode kind, long progressFrom, long progressTo);

    Connection& m_connection;
    const FirmwareProgress m_progress;
    const bool m_answered;
};

} // namespace omvi::quellar
