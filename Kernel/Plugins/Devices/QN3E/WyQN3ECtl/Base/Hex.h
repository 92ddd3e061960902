#pragma once

#include "Platform/Bytes.h"
#include "Platform/Text.h"

#include <charconv>

namespace omvi::ctl
{

/// Two lower-case digits for each byte.
inline std::string HexText(ByteView bytes)
{
    std::string text;
    for (const std::byte byte : bytes)
        text += Format("%02x", std::to_integer<unsigned>(byte));
    return text;
}

/// Fills the bytes from the pairs of digits with which the text starts. What is no number gives 0.
inline void ParseHex(std::string_view text, std::span<std::byte> bytes)
{
    for (size_t index = 0; index < bytes.size() && 2 * index + 2 <= text.size(); ++index)
    {
        uint8_t value = 0;
        std::from_chars(text.data() + 2 * index, text.data() + 2 * index + 2, value, 16);
        bytes[index] = std::byte{value};
    }
}

} // namespace omvi::ctl
