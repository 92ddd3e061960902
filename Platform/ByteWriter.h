#pragma once

#include "Platform/Bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace omvi
{

/// Builds a file or packet field by field. The type of each field is spelled out: `Write<uint16_t>(width)`.
class ByteWriter
{
public:
    explicit ByteWriter(std::endian order = std::endian::little) : m_order{order} {}

    size_t Size() const { return m_bytes.size(); }
    ByteView View() const { return m_bytes; }
    Bytes Take() { return std::exchange(m_bytes, {}); }

    void WriteBytes(ByteView bytes) { std::ranges::copy(bytes, Grow(bytes.size()).begin()); }
    void WriteZeros(size_t count) { Grow(count); }

    /// A text field of fixed size, padded with zeros. A text that fills the field has no closing NUL.
    void WriteText(std::string_view text, size_t fieldSize)
    {
        std::ranges::copy(AsBytes(text.substr(0, fieldSize)), Grow(fieldSize).begin());
    }

    template <Scalar T>
    void Write(std::type_identity_t<T> value)
    {
        WriteBytes(Encode(value));
    }

    template <Scalar T>
    void WriteArray(std::span<const std::type_identity_t<T>> values)
    {
        if (m_order == std::endian::native)
            WriteBytes(std::as_bytes(values));
        else
            std::ranges::for_each(values, [this](T value) { Write<T>(value); });
    }

    /// Replaces a field that was written before its value was known.
    template <Scalar T>
    void Patch(size_t position, std::type_identity_t<T> value)
    {
        if (position > Size() || sizeof(T) > Size() - position)
            throw std::out_of_range{"the field has not been written"};
        std::ranges::copy(Encode(value), m_bytes.data() + position);
    }

private:
    std::span<std::byte> Grow(size_t count)
    {
        m_bytes.resize(Size() + count);
        return std::span{m_bytes}.last(count);
    }

    template <Scalar T>
    std::array<std::byte, sizeof(T)> Encode(T value) const
    {
        auto raw = std::bit_cast<std::array<std::byte, sizeof(T)>>(value);
        if (m_order != std::endian::native)
            std::ranges::reverse(raw);
        return raw;
    }

    Bytes m_bytes;
    std::endian m_order;
};

} // namespace omvi
