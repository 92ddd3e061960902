#pragma once

#include "Platform/Bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace omvi
{

/// The version block of a program or library file.
class VersionInfo
{
public:
    /// Major, minor, third and fourth number.
    using Numbers = std::array<uint16_t, 4>;

    struct Translation
    {
        uint16_t language;
        uint16_t codePage;
    };

    /// Nothing when the file is missing or has no version block.
    static std::optional<VersionInfo> Read(const std::string& path);

    Numbers FileVersion() const;
    Numbers ProductVersion() const;
    std::vector<Translation> Translations() const;

    /// A text such as "ProductName" in one translation.
    std::optional<std::string> Text(Translation translation, const std::string& name) const;

private:
    ByteView Query(const std::string& path) const;

    Bytes m_block;
};

} // namespace omvi
