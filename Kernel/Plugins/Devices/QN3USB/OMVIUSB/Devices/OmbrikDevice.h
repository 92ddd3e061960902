#pragma once

#include "Device.h"
#include "Texts.h"

namespace omvi::usb
{

/// A first-generation sensor. Its calibration file is installed by hand, or downloaded when the user agrees.
class CQN3USBOmbrikDevice : public CQN3USBDevice
{
public:
    CQN3USBOmbrikDevice(const Dispatch& sensor, const Settings& settings, MessageSink ask)
        : CQN3USBDevice{sensor}, m_ini{settings.Ini()}, m_ask{std::move(ask)}
    {
    }

    bool Init() override;

private:
    /// Only a file that was made for this very sensor.
    std::string FindCalibrationFile() override;
    bool IsSwapped() override;
    void OfferDownload();

    IniFile m_ini;
    MessageSink m_ask;
    bool m_fileIsForeign = false; ///< The last look-up found the file of another sensor.
};

} // namespace omvi::usb
