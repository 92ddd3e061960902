#include "Drivers/QuellarSensorUSB/tests/FactoryFlash.h"
#include "IntelHex.h"
#include "Platform/ByteReader.h"
#include "Tests/Support/Fuzzing.h"

#include <cstdlib>

namespace omvi
{
namespace
{

using namespace quellar;

constexpr std::string_view kEndRecord = ":00000001FF";

/// What hex texts can address.
constexpr size_t kFlashSize = 0x10000;

/// Nothing of the file is lost but its last character, and the loader ends at the file's first end record.
void CheckSplit(std::string_view file, const FieldUpgradeTexts& texts)
{
    const std::string both = texts.loader + "\r\n" + texts.firmware;
    if (!file.starts_with(both) || file.size() > both.size() + 1)
        std::abort();
    if (file.size() == both.size() && !texts.firmware.ends_with(kEndRecord))
        std::abort();
    if (texts.loader.find(kEndRecord) != texts.loader.size() - kEndRecord.size() ||
        texts.firmware.find(kEndRecord) == std::string::npos)
        std::abort();
}

/// The addresses of hex texts run round the flash.
Bytes ReadRound(const usbsim::QuellarFlash& flash, size_t address, size_t size)
{
    const size_t beforeEnd = std::min(size, kFlashSize - address);
    Bytes bytes = flash.Read(address, beforeEnd);
    const Bytes fromStart = flash.Read(0, size - beforeEnd);
    bytes.insert(bytes.end(), fromStart.begin(), fromStart.end());
    return bytes;
}

/// The sensor stores exactly the data of a hex text that the driver writes.
void CheckStored(std::string_view text, ByteView data, uint16_t address)
{
    usbsim::QuellarFlash flash = FactoryFlash();
    if (!flash.WriteHexText(text) || !std::ranges::equal(ReadRound(flash, address, data.size()), data))
        std::abort();
}

/// Two hex texts as the driver writes them, of the input's bytes: a field upgrade made of them splits into them again.
void CheckWrittenTexts(ByteView input)
{
    ByteReader reader{input};
    const uint16_t loaderAt = reader.Read<uint16_t>();
    const uint16_t firmwareAt = reader.Read<uint16_t>();
    const ByteView data = reader.ReadBytes(std::min(reader.Remaining(), 2 * kFlashSize));
    const ByteView loaderData = data.first(data.size() / 2);
    const ByteView firmwareData = data.subspan(loaderData.size());

    const std::string loader = ToIntelHex(loaderData, loaderAt);
    const std::string firmware = ToIntelHex(firmwareData, firmwareAt);
    const auto texts = SplitFieldUpgradeFile(loader + firmware);
    if (!texts || texts->loader + "\r\n" != loader || texts->firmware + "\n" != firmware)
        std::abort();
    CheckStored(loader, loaderData, loaderAt);
    CheckStored(firmware, firmwareData, firmwareAt);
}

} // namespace

/// Each hex text is written to a copy of the simulated sensor's flash of 64 KB and read back round it.
FuzzLimits FuzzInputLimits()
{
    return {.heapBytes = size_t{1} << 20};
}

std::vector<Bytes> FuzzSeeds()
{
    std::vector<Bytes> seeds;
    for (const char* file : {":A\r\n:00000001FF\r\n:B\r\n:00000001FF\r\n", ":00000001FF\r\n:B\r\n:00000001FF",
                             ":02100000AABB89\r\n:00000001FF\r\n:0440000001020304B2\r\n:00000001FF\r\n"})
        seeds.push_back(ToBytes(AsBytes(std::string_view{file})));
    return seeds;
}

void Fuzz(ByteView input)
{
    const std::string_view file = AsText(input);
    if (const auto texts = SplitFieldUpgradeFile(file))
        CheckSplit(file, *texts);
    if (input.size() >= 2 * sizeof(uint16_t))
        CheckWrittenTexts(input);
}

} // namespace omvi
