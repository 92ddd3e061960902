#pragma once

#include "Platform/Bytes.h"
#include "SensorFileCodes.h"

#include <array>
#include <optional>
#include <string>

namespace omvi
{

/// Ends a call with a `SensorError`.
struct SensorFailure
{
    uint16_t code;
};

enum class SensorFileKind
{
    Kgf,
    Kbf
};

inline constexpr size_t kSensorHeaderSize = 128;
inline constexpr size_t kSensorNameSize = 16;
inline constexpr size_t kItem5Size = 15;

/// The header fields that describe the data block, and are replaced together with it.
struct SensorDataFormat
{
    int32_t param1 = 0;
    uint32_t columns = 0;
    int16_t param2 = 0;
    uint32_t rows = 0;
    uint8_t bitsPerValue = 0;
    int16_t param3 = 0;
    int32_t param4 = 0;
    int32_t param5 = 0;
    std::array<std::byte, 66> reserved{};

    /// Stops at a size that no file reaches, in place of wrapping round.
    uint64_t DataSize() const;
};

struct SensorHeader
{
    SensorFileKind kind = SensorFileKind::Kgf;
    std::array<uint32_t, 2> identity{};
    std::string name;
    SensorDataFormat format;
    uint32_t trailerOffset = 0; ///< 0 without a trailer; worked out anew when the file is written
};

/// The items of the trailer, kinds 1 to 5.
struct SensorItems
{
    std::optional<uint16_t> item1;
    std::optional<uint16_t> item2;
    std::optional<Bytes> text; ///< holds its NUL
    std::optional<Bytes> blob;
    std::optional<std::string> item5;

    /// The `SensorFlag`s of the items that are present.
    uint32_t Flags() const;

    /// Takes each item that is missing here from `other`.
    void CompleteFrom(const SensorItems& other);

    bool operator==(const SensorItems&) const = default;
};

// The parsers throw `TruncatedInput` for a file that ends too early.

SensorHeader ParseSensorHeader(ByteView file, SensorFileKind kind);
ByteView SensorData(ByteView file, const SensorHeader& header);
SensorItems ParseSensorItems(ByteView file, uint64_t trailerOffset);

/// What a file holds before and after its data, which is too large to be copied in between.
struct SensorEnvelope
{
    Bytes header;
    Bytes trailer; ///< empty unless there is an item
};

SensorEnvelope EncodeSensorEnvelope(const SensorHeader& header, size_t dataSize, const SensorItems& items);

} // namespace omvi
