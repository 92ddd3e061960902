#pragma once

#include <bit>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace omvi
{

static_assert(std::endian::native == std::endian::little, "pixel data is moved in bulk as little-endian words");

using Bytes = std::vector<std::byte>;
using ByteView = std::span<const std::byte>;

/// The memory of a string, vector, array or span of plain values.
template <class Range>
ByteView AsBytes(const Range& values)
{
    return std::as_bytes(std::span{values});
}

inline std::string_view AsText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(ByteView bytes)
{
    return {bytes.begin(), bytes.end()};
}

/// The text in a field that ends at its first NUL or, without one, at the field's end.
inline std::string_view FieldText(std::span<const char> field)
{
    const std::string_view text{field.data(), field.size()};
    return text.substr(0, text.find('\0'));
}

/// Fills a field with as much of `text` as fits before a closing NUL, and the rest with zeros.
inline void SetFieldText(std::span<char> field, std::string_view text)
{
    for (size_t i = 0; i < field.size(); ++i)
        field[i] = i < text.size() && i + 1 < field.size() ? text[i] : '\0';
}

/// A number that can stand in a file or packet.
template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

} // namespace omvi
