#pragma once

#include "Simulators/Phantom/Frame.h"

#include <string>

namespace omvi::phantom
{

// The full size of a sensor of type 5.
inline constexpr int kFullWidth = 2000;
inline constexpr int kFullHeight = 1336;

// Every gain factor lies in this range.
inline constexpr float kMinGain = 0.75f;
inline constexpr float kMaxGain = 1.5f;

/// A 12-bit sensor with its faults, which are also its calibration. A test may change any of them.
struct Sensor
{
    int width = 0;
    int height = 0;
    std::string serial;
    std::vector<float> gains;     ///< row after row: the factor that undoes each pixel's sensitivity
    std::vector<int> deadPixels;  ///< y * width + x, ascending; none lies in a dead row or column
    std::vector<int> deadRows;    ///< ascending
    std::vector<int> deadColumns; ///< ascending
    float noise = 0.2f;           ///< the deviation of a value v is this times the root of v
    uint16_t darkLevel = 0;       ///< added to every live pixel

    bool IsDead(int x, int y) const;
};

/// A sensor of any size from 16 x 16. Its sensitivity falls to the corners and varies by column, in blotches and by
/// pixel. Dead are two adjacent rows, two single columns, scattered pixels and a cluster of 3 x 3, none at an edge.
/// The same arguments give the same sensor; another serial gives another pattern.
Sensor MakeSensor(int width = kFullWidth, int height = kFullHeight, const std::string& serial = "05000123");

/// The same sensor read out with 2 x 2 pixels as one, which is dead when one of the four is.
Sensor Binned(const Sensor& sensor);

/// The raw image of a scene of the sensor's size. Dead pixels are stuck, some black and some white. Each `shot` has
/// noise of its own.
Frame Expose(const Sensor& sensor, const Frame& scene, uint32_t shot = 0);

/// The raw image of the `Radiograph`.
Frame Expose(const Sensor& sensor);

} // namespace omvi::phantom
