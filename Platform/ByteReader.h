#pragma once

#include "Platform/Bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace omvi
{

/// The input ends before what its format announces.
struct TruncatedInput : std::runtime_error
{
    TruncatedInput() : runtime_error{"the data ends too early"} {}
};

/// Reads values from untrusted bytes. Whatever would pass their end throws `TruncatedInput` before anything is
/// allocated. Sizes have 64 bits, so that a product of two sizes from the input arrives here unwrapped.
class ByteReader
{
public:
    explicit ByteReader(ByteView bytes, std::endian order = std::endian::little) : m_bytes{bytes}, m_order{order} {}

    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_bytes.size() - m_position; }
    bool AtEnd() const { return Remaining() == 0; }

    void Seek(uint64_t position)
    {
        if (position > m_bytes.size())
            throw TruncatedInput{};
        m_position = static_cast<size_t>(position);
    }

    void Skip(uint64_t size) { ReadBytes(size); }

    ByteView ReadBytes(uint64_t size)
    {
        if (size > Remaining())
            throw TruncatedInput{};
        const ByteView bytes = m_bytes.subspan(m_position, static_cast<size_t>(size));
        m_position += bytes.size();
        return bytes;
    }

    /// A text field of fixed size, up to its first NUL.
    std::string ReadText(uint64_t fieldSize) { return std::string{FieldText(AsText(ReadBytes(fieldSize)))}; }

    template <Scalar T>
    T Read()
    {
        std::array<std::byte, sizeof(T)> raw;
        std::ranges::copy(ReadBytes(sizeof(T)), raw.begin());
        if (m_order != std::endian::native)
            std::ranges::reverse(raw);
        return std::bit_cast<T>(raw);
    }

    template <Scalar T>
    std::vector<T> ReadArray(uint64_t count)
    {
        if (count > Remaining() / sizeof(T))
            throw TruncatedInput{};
        std::vector<T> values(static_cast<size_t>(count));
        if (m_order == std::endian::native)
            std::ranges::copy(ReadBytes(count * sizeof(T)), reinterpret_cast<std::byte*>(values.data()));
        else
            std::ranges::generate(values, [this] { return Read<T>(); });
        return values;
    }

private:
    ByteView m_bytes;
    std::endian m_order;
    size_t m_position = 0;
};

} // namespace omvi
