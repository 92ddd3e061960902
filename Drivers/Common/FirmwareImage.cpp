#include "Drivers/Common/FirmwareImage.h"

#include "Platform/ByteReader.h"

namespace omvi
{

FirmwareImageHeader ParseFirmwareImageHeader(ByteView file)
{
    constexpr std::string_view kMagic = "DLDR";
    constexpr size_t kMagicAt = 24;
    constexpr size_t kVersionAt = 32;
    constexpr size_t kCheckValueAt = 36;

    std::array<std::byte, FirmwareImageHeader::kSize> padded{};
    std::ranges::copy(file.first(std::min(file.size(), padded.size())), padded.begin());

    ByteReader reader{padded};
    FirmwareImageHeader header;
    reader.Seek(kMagicAt);
    header.hasMagic = reader.ReadText(kMagic.size()) == kMagic;
    reader.Seek(kVersionAt);
    header.version = reader.Read<uint16_t>();
    reader.Seek(kCheckValueAt);
    header.checkValue = reader.Read<uint32_t>();
    header.imageLength = reader.Read<uint32_t>();
    return header;
}

uint32_t FlashCapacity(const LoaderAnswer& answer)
{
    constexpr size_t kTypeAt = 11;
    constexpr size_t kCodeAt = 12;
    constexpr std::byte kPlainFlashType{0x20};
    constexpr int kSmallestCode = 16;
    constexpr int kLargestCode = 20;

    // The code is the capacity's binary logarithm. All other types of flash count one lower.
    const int code = std::to_integer<int>(answer[kCodeAt]) + (answer[kTypeAt] == kPlainFlashType ? 0 : 1);
    return code >= kSmallestCode && code <= kLargestCode ? 1u << code : 0;
}

} // namespace omvi
