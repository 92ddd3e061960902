#pragma once

#include "Drivers/Common/ImageSettings.h"

namespace omvi::quellar
{

inline constexpr std::string_view kProductName = "Quellar";

// The two codes of binning and trigger.
inline constexpr uint8_t kCodeOn = 240;
inline constexpr uint8_t kCodeOff = 225;

/// The acquisition settings. They live in the sensor object only.
struct SettingsRecord : ImageSettings
{
    int32_t integration_time = 7;
    int32_t binned_mode = kCodeOn;
    int32_t trig_mode = kCodeOff;

    /// Empty without MSXML.
    std::string ToXML() const;

    /// Takes every setting from the text, whatever its root; a missing one becomes 0. False, and nothing changes, when
    /// the text does not parse.
    bool FromXML(std::string_view text);
};

} // namespace omvi::quellar
