#pragma once

#include "Common/Config/InstalledSensors.h"

#include <optional>

namespace omvi::usb
{

// The values of `binned_mode`.
inline constexpr long kBinnedMode = 240;
inline constexpr long kUnbinnedMode = 225;

/// Turns a second-generation sensor's `OmbrikSensorInfo` document into its record among the installed sensors.
class CSensorInfoReader
{
public:
    explicit CSensorInfoReader(std::string text) : m_text{std::move(text)} {}

    /// None, and a line in the log, when a value is missing or the serial number is unsound.
    std::optional<CSensorCalibInfo> Parse() const;

private:
    std::string m_text;
};

} // namespace omvi::usb
