#pragma once

#include <cstdint>

namespace omvi
{

inline constexpr uint16_t kPreProVersion = 0x0209;

/// What `QN3P_PrePro` returns.
enum PreProResult : int
{
    kPreProOk = 0,
    kPreProBadCall = 1, ///< no take, or a size or binning that describes no image
    kPreProNoMemory = 2,
    kPreProBadDemoFile = 7,
    kPreProFailed = 99,
};

// The transform flags: how the image is turned beyond the sensor's base transform. The first that is set holds.
inline constexpr int kTransformByJaw = 0x08;        ///< upright: one turn for the upper jaw, three for the lower
inline constexpr int kTransformBySide = 0x10;       ///< lying: a half turn, except in quadrants 2 and 3
inline constexpr int kTransformByTooth = 0x04;      ///< from the rotation table of the sensor type
inline constexpr int kTransformQuarterTurns = 0x03; ///< a fixed number of quarter turns

// The correction flags: the value of "X" in the take's AutoCorr text.
inline constexpr uint32_t kCorrectedDarkOffset = 0x01;
inline constexpr uint32_t kCorrectedGain = 0x06;
inline constexpr uint32_t kCorrectedDefects = 0x10;

} // namespace omvi
