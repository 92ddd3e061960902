#include "Drivers/Common/FirmwareImage.h"

#include "Platform/ByteReader.h"

namespace omvi
{

FirmwareImageHeader ParseFirmwareImageHeader(ByteView file)
{
    std::array<std::byte, FirmwareImageHeader::kSize> padded{};
    std::ranges::copy(file.first(std::min(file.size(), padded.size())), padded.begin());

    ByteReader reader{padded};
    FirmwareImageHeader header;
    reader.Seek(24);
    header.hasMagic = reader.ReadText(4) == "DLDR";
    reader.Seek(32);
    header.version = reader.Read<uint16_t>();
    reader.Seek(36);
    header.checkValue = reader.Read<uint32_t>();
    header.imageLength = reader.Read<uint32_t>();
    return header;
}

uint32_t FlashCapacity(const LoaderAnswer& answer)
{
    constexpr std::byte kPlainFlashType{0x20};
    constexpr int kSmallestCode = 16;
    constexpr int kLargestCode = 20;

    // The code is the capacity's binary logarithm. All other types of flash count one lower.
    const int code = std::to_integer<int>(answer[12]) + (answer[11] == kPlainFlashType ? 0 : 1);
    return code >= kSmallestCode && code <= kLargestCode ? 1u << code : 0;
}

} // namespace omvi
