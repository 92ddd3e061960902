#include "TakeType.h"

#include "Platform/Text.h"

#include <algorithm>
#include <array>

namespace omvi::util
{
namespace
{

constexpr size_t kRegionLength = 2;
constexpr size_t kTakeTypeLength = 4;

/// The kinds whose region is a tooth.
constexpr std::array<std::string_view, 4> kToothKinds{"VI", "VC", "XI", "XS"};

/// The Universal names by FDI quadrant and, within it, from the middle outwards.
constexpr std::array<std::string_view, 8> kUniversalNames{
    " 8 7 6 5 4 3 2 1", // 11 to 18
    " 910111213141516", // 21 to 28
    "2423222120191817", // 31 to 38
    "2526272829303132", // 41 to 48
    " E D C B A",       // 51 to 55
    " F G H I J",       // 61 to 65
    " O N M L K",       // 71 to 75
    " P Q R S T",       // 81 to 85
};

/// The region itself when it is no FDI tooth number.
std::string_view UniversalName(std::string_view region)
{
    const int number = LeadingInt(region);
    // Anything below 1 wraps round to beyond the table.
    const auto quadrant = static_cast<size_t>(number / 10 - 1);
    const auto tooth = static_cast<size_t>(number % 10 - 1);
    if (quadrant >= kUniversalNames.size() || tooth >= kUniversalNames[quadrant].size() / kRegionLength)
        return region;
    return kUniversalNames[quadrant].substr(tooth * kRegionLength, kRegionLength);
}

} // namespace

std::vector<std::string> TakeTypeKeys(std::string_view prefix, std::string_view takeType)
{
    if (takeType.size() < kTakeTypeLength)
        return {};
    const auto key = [&](std::string_view suffix) { return std::string{prefix}.append(suffix); };
    return {key(takeType), key(takeType.substr(kRegionLength)), key(takeType.substr(kRegionLength, 1))};
}

std::string DisplayTakeType(std::string_view takeType, ToothNumbering numbering)
{
    if (takeType.size() < kTakeTypeLength)
        return std::string{takeType};

    const std::string_view region = takeType.substr(0, kRegionLength);
    const std::string_view kind = takeType.substr(kRegionLength, kTakeTypeLength - kRegionLength);
    if (numbering == ToothNumbering::Universal && std::ranges::count(kToothKinds, kind) > 0)
        return std::string{UniversalName(region)}.append(kind);
    if (kind == "XV" && takeType.size() == kTakeTypeLength && region.find_first_of("ACS") != 0)
        return std::string{kind}.append(region);
    return std::string{region}.append(kind);
}

} // namespace omvi::util
