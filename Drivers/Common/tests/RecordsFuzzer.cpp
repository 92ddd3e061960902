#include "Drivers/Common/DeviceRecord.h"
#include "Drivers/Common/FirmwareImage.h"
#include "Drivers/Common/tests/FirmwareImageFile.h"
#include "Platform/ByteReader.h"
#include "Tests/Support/Fuzzing.h"

#include <bit>
#include <cstdlib>

// One input is read as each of the small records that a sensor, its loader or a firmware file gives.

namespace omvi
{
namespace
{

/// A tool reads the record, shows it and writes it back: nothing that was read may change on the way.
void CheckDeviceRecord(ByteView block)
{
    DeviceRecord record;
    try
    {
        record = ParseDeviceRecord(block);
    }
    catch (const TruncatedInput&)
    {
        if (block.size() >= DeviceRecord::kSize)
            std::abort();
        return;
    }
    const Bytes written = EncodeDeviceRecord(record);
    if (block.size() < DeviceRecord::kSize || written.size() != DeviceRecord::kSize ||
        ParseDeviceRecord(written) != record)
        std::abort();

    // Only the date may be written in another form than it was read.
    constexpr size_t kDateAt = 4;
    Bytes read = ToBytes(block.first(DeviceRecord::kSize));
    std::ranges::copy(std::span{written}.subspan(kDateAt, kDateTextSize), read.begin() + kDateAt);
    if (read != written)
        std::abort();
}

/// Whatever a file's header says, a file is whole only when it holds as many bytes as the header claims.
void CheckFirmwareHeader(ByteView file)
{
    const FirmwareImageHeader header = ParseFirmwareImageHeader(file);
    if (header.IsWholeIn(file.size()) && header.imageLength > file.size())
        std::abort();
}

/// A file that the tests' own writer makes, with the input's bytes for its fields and as its image, reads back as it
/// was written. It holds all of its image, and cut short by any number of bytes it no longer does.
void CheckFirmwareImage(ByteView input)
{
    constexpr size_t kFieldsSize = sizeof(uint16_t) + sizeof(uint32_t);
    if (input.size() < kFieldsSize)
        return;
    ByteReader reader{input};
    const uint16_t version = reader.Read<uint16_t>();
    const uint32_t checkValue = reader.Read<uint32_t>();
    const ByteView image = reader.ReadBytes(reader.Remaining());

    const auto size = static_cast<uint32_t>(FirmwareImageHeader::kSize + image.size());
    Bytes file = client::FirmwareImage(size, version, checkValue);
    std::ranges::copy(image, file.begin() + FirmwareImageHeader::kSize);
    const FirmwareImageHeader header = ParseFirmwareImageHeader(file);
    if (header !=
        FirmwareImageHeader{.hasMagic = true, .version = version, .checkValue = checkValue, .imageLength = size})
        std::abort();
    if (!header.IsWholeIn(file.size()))
        std::abort();

    const ByteView cut = std::span{file}.first(checkValue % file.size());
    if (ParseFirmwareImageHeader(cut).IsWholeIn(cut.size()))
        std::abort();
}

/// A capacity is one of the sizes of flash that loaders have, or 0 for an unknown one.
void CheckLoaderAnswer(ByteView bytes)
{
    constexpr uint32_t kSmallestFlash = 1u << 16;
    constexpr uint32_t kLargestFlash = 1u << 20;

    LoaderAnswer answer{};
    std::ranges::copy(bytes.first(std::min(bytes.size(), answer.size())), answer.begin());
    const uint32_t capacity = FlashCapacity(answer);
    if (capacity != 0 && (!std::has_single_bit(capacity) || capacity < kSmallestFlash || capacity > kLargestFlash))
        std::abort();
}

Bytes Answer(uint8_t type, uint8_t code)
{
    Bytes answer(LoaderAnswer{}.size());
    answer[11] = std::byte{type};
    answer[12] = std::byte{code};
    return answer;
}

} // namespace

std::vector<Bytes> FuzzSeeds()
{
    Bytes quellarRecord = EncodeDeviceRecord({.serialNumber = 1234,
                                              .productionDate = MakeDate(2021, 11, 30),
                                              .hardwareRevision = 258,
                                              .firmwareRevision = 516,
                                              .partHistory = -56});
    quellarRecord.push_back(std::byte{0});
    return {
        EncodeDeviceRecord({.serialNumber = 0xFFFFFFFF}),
        quellarRecord,
        ToBytes(AsBytes(std::string_view{"\x01\x02\x03\x04 3 11999\x05\x06\x07\x08\x09"})),
        client::FirmwareImage(100, 0x0105, 0x12345678),
        client::FirmwareImage(FirmwareImageHeader::kSize, 1, 0),
        Answer(0x20, 19),
        Answer(0x1F, 15),
    };
}

void Fuzz(ByteView input)
{
    CheckDeviceRecord(input);
    CheckFirmwareHeader(input);
    CheckFirmwareImage(input);
    CheckLoaderAnswer(input);
}

} // namespace omvi
