#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace omvi::prepro
{

/// The values of the setting LUT: six for the whole table, then seven for each of three sections.
using LutParameters = std::array<int32_t, 27>;

inline constexpr uint32_t kLutInvert = 0x1;
inline constexpr uint32_t kLutUpToImageMaximum = 0x2; ///< 16 bits only
inline constexpr uint32_t kLutSearchInnerMinimum = 0x4;

/// One stretch of the LUT. Between `kind` and `start` all values are in thousandths.
struct LutSection
{
    uint32_t kind;     ///< how its end is found, and its curve
    uint32_t quantile; ///< a share of the pixels, or for kind 3 the end itself
    uint32_t factor;   ///< scales the quantile's value; the target mean where the gamma is fitted
    uint32_t part;     ///< of the output range
    uint32_t gamma;    ///< in the finished LUT the one that was used
    uint32_t beta;
    uint32_t a;

    // Filled in when the LUT is made.
    uint32_t start = 0;
    uint32_t startOutput = 0;
    uint32_t end = 0;
    uint32_t endOutput = 0;
};

struct LutSettings
{
    uint32_t type = 0; ///< 0 is the direct LUT, which has none of the next four
    uint32_t options = 0;
    uint32_t whiteLevel = 0;
    uint32_t blackQuantile = 0;       ///< millionths
    uint32_t blackPart = 0;           ///< thousandths of the black quantile's value
    std::vector<LutSection> sections; ///< one to three, whose parts make up 1000
};

LutSettings ToLutSettings(const LutParameters& parameters);

} // namespace omvi::prepro
