#include "Orientation.h"

#include "Platform/Text.h"

#include "WyQN3PreProCodes.h"

#include <algorithm>

namespace omvi::prepro
{
namespace
{

constexpr size_t kRegionLength = 2;
constexpr uint32_t kAcceptanceCode = 900;
constexpr uint32_t kConstancyCode = 910;
constexpr uint32_t kServiceCode = 920;
constexpr uint32_t kTeethPerQuadrant = 8;

/// Deciduous teeth have the tens digits 5 to 8; what is no tooth counts as quadrant 1.
uint32_t QuadrantOf(uint32_t toothCode)
{
    const uint32_t tens = toothCode / 10;
    return tens >= 1 && tens <= 8 ? (tens - 1) % 4 + 1 : 1;
}

uint32_t TurnsFromTable(uint32_t toothCode, const RotationTable& table)
{
    const uint32_t position = toothCode % 10;
    const bool isTooth = toothCode > 10 && toothCode < 90 && position >= 1 && position <= kTeethPerQuadrant;
    const int32_t turns = table[isTooth ? (QuadrantOf(toothCode) - 1) * kTeethPerQuadrant + position : 0];
    return turns >= 1 && turns <= 3 ? static_cast<uint32_t>(turns) : 0;
}

uint32_t ExtraTurns(uint32_t toothCode, int32_t flags, const RotationTable& table)
{
    if (toothCode >= kAcceptanceCode)
        return 1;
    const uint32_t quadrant = QuadrantOf(toothCode);
    if (flags & kTransformByJaw)
        return quadrant <= 2 ? 1 : 3;
    if (flags & kTransformBySide)
        return quadrant == 2 || quadrant == 3 ? 0 : 2;
    if (flags & kTransformByTooth)
        return TurnsFromTable(toothCode, table);
    return flags & kTransformQuarterTurns;
}

} // namespace

bool IsIntraoral(std::string_view classicTakeType)
{
    return classicTakeType.size() > kRegionLength && classicTakeType.substr(kRegionLength, 2) == "XI";
}

uint32_t GetToothCode(std::string_view classicTakeType)
{
    if (!IsIntraoral(classicTakeType))
        return 0;
    switch (classicTakeType.front())
    {
    case 'A':
        return kAcceptanceCode;
    case 'C':
        return kConstancyCode;
    case 'S':
        return kServiceCode;
    default:
        return static_cast<uint32_t>(std::max(LeadingInt(classicTakeType), 0));
    }
}

Orientation ChooseRotation(uint32_t toothCode, uint32_t baseTransform, int32_t transformFlags,
                           const RotationTable& table)
{
    const bool mirroredByBase = !(baseTransform & kBaseNotMirrored);
    return {.mirror = mirroredByBase != (toothCode == kConstancyCode),
            .rotation = ((baseTransform & kBaseQuarterTurns) + ExtraTurns(toothCode, transformFlags, table)) % 4};
}

} // namespace omvi::prepro
