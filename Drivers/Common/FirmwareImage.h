#pragma once

#include "Platform/Bytes.h"

#include <array>
#include <cstdint>

namespace omvi
{

/// The start of a firmware image file. It is part of the image, and is sent with it.
struct FirmwareImageHeader
{
    static constexpr size_t kSize = 44;

    bool hasMagic = false;
    uint16_t version = 0;
    /// Passed on to the loader; the second generation calls it the second length.
    uint32_t checkValue = 0;
    uint32_t imageLength = 0;

    /// Whether a file of this size holds the header and all of the image. Nothing may be erased for one that doesn't.
    bool IsWholeIn(size_t fileSize) const { return fileSize >= kSize && imageLength > 0 && imageLength <= fileSize; }

    /// Whether the image would reach into the `reserved` bytes of the flash. Only an image that is the whole file is
    /// held to the capacity.
    bool IsTooLarge(size_t fileSize, uint32_t capacity, uint32_t reserved) const
    {
        return imageLength == fileSize && uint64_t{imageLength} + reserved > capacity;
    }

    bool operator==(const FirmwareImageHeader&) const = default;
};

/// What a short file lacks counts as zeros.
FirmwareImageHeader ParseFirmwareImageHeader(ByteView file);

/// What a loader replies to each of its requests.
using LoaderAnswer = std::array<std::byte, 18>;

/// The bytes of flash that the answer to the version query reports; 0 for an unknown code.
uint32_t FlashCapacity(const LoaderAnswer& answer);

} // namespace omvi
