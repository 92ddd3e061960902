#pragma once

#include "Drivers/Common/ImageSettings.h"

namespace omvi::ombrik
{

/// The acquisition settings, named as their elements are.
struct OmbrikSettings : ImageSettings
{
    int32_t auto_thresh = 15;
    int32_t auto_count = 40;
    int32_t rampup_init = 8;
    int32_t rampup = 6;
    int32_t reset_time = 410;
    int32_t integration_time = 7;

    /// What the sensor is sent of them.
    std::array<uint16_t, 7> ParameterBlock() const
    {
        constexpr uint16_t kFixedWord = 15;
        const auto word = [](int32_t setting) { return static_cast<uint16_t>(setting); };
        return {word(auto_thresh), word(auto_count), word(rampup_init),     word(rampup),
                kFixedWord,        word(reset_time), word(integration_time)};
    }
};

} // namespace omvi::ombrik
