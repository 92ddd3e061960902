#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace omvi::prepro
{

// A base transform says how a sensor type's raw image lies.
inline constexpr uint32_t kBaseQuarterTurns = 0x03;
inline constexpr uint32_t kBaseNotMirrored = 0x20;

/// Extra quarter turns: without a tooth, then for the teeth 11-18, 21-28, 31-38 and 41-48.
using RotationTable = std::array<int32_t, 33>;

/// How the output lies against the working image.
struct Orientation
{
    bool mirror = false;   ///< reverse the order of the rows, before turning
    uint32_t rotation = 0; ///< 0 to 3 quarter turns clockwise

    bool operator==(const Orientation&) const = default;
};

/// Whether the kind of a classic take type is "XI".
bool IsIntraoral(std::string_view classicTakeType);

/// The tooth's number; 900, 910 and 920 for acceptance, constancy and service takes; 0 without either.
uint32_t GetToothCode(std::string_view classicTakeType);

Orientation ChooseRotation(uint32_t toothCode, uint32_t baseTransform, int32_t transformFlags,
                           const RotationTable& table);

} // namespace omvi::prepro
