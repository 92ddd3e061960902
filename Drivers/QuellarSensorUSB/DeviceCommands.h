#pragma once

#include "Drivers/Common/UsbChannel.h"
#include "InfoSections.h"
#include "Settings.h"

// The short exchanges with a sensor. Each gives false or nothing when a transfer fails.

namespace omvi::quellar
{

struct VersionWord
{
    uint16_t usbFirmware;
    bool isInitialised;
    uint8_t fpgaFirmware;
};

/// The sensor expects this first; what it answers is of no use.
bool Probe(UsbChannel& channel);

std::optional<VersionWord> ReadVersion(UsbChannel& channel);

/// Whether the flash holds the information sections.
std::optional<bool> QueryFlashState(UsbChannel& channel);

/// Also nothing when the sensor announces sections that are too small.
std::optional<InfoSections> ReadInfoSections(UsbChannel& channel);

/// Makes the sensor fetch its serial number, which is then in the sections.
bool FetchSerial(UsbChannel& channel);

bool StartAcquisition(UsbChannel& channel);

/// Sends the acquisition parameters.
bool Arm(UsbChannel& channel, const SettingsRecord& settings);

} // namespace omvi::quellar
