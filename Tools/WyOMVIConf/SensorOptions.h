#pragma once

#include <array>
#include <optional>

namespace omvi
{

/// The settings of the second-generation USB sensor, which VANTIRO's options store keeps in "QN3.ini".
struct SensorOptions
{
    enum class Saved
    {
        All,
        Some,
        NoStore,
    };

    bool autoPost = false;
    std::array<long, 3> filterClasses{}; ///< 0 none, 1 contrast, 2 sharpening, 3 noise reduction.
    long brightness = 0;
    long contrast = 0;
    long hardwareBinning = 1;
    long softwareBinning = 1;
    bool sixteenBit = true;
    bool orientationMarker = false;

    /// Nothing when the store is not there or does not answer.
    static std::optional<SensorOptions> Load();

    /// Tries every option, even after one has failed.
    Saved Save() const;
};

} // namespace omvi
