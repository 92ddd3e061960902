#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace omvi::discstart
{

/// The version that a step requires, or that is installed.
struct CStepVersion
{
    /// Major, minor, build and revision.
    std::array<uint16_t, 4> parts{};

    /// Up to four numbers with dots between them. What is missing is 0.
    static CStepVersion Parse(std::string_view text);

    /// The product version of a file, or else what its DllGetVersion says.
    static std::optional<CStepVersion> ReadFromFile(const std::string& path);

    auto operator<=>(const CStepVersion&) const = default;
};

} // namespace omvi::discstart
