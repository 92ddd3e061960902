#include "Simulators/UsbSensors/QuellarFlash.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "Platform/Text.h"

#include <charconv>
#include <numeric>
#include <optional>

namespace omvi::usbsim
{
namespace
{

constexpr size_t kSizeOffset = 38;          // in the identity section
constexpr size_t kCodesOffset = 16;         // in the configuration section
constexpr size_t kOperatingSizeOffset = 63; // likewise

constexpr uint8_t kBinnedCode = 240;
constexpr uint8_t kPlainCode = 225;

Bytes FactoryIdentity(const phantom::Sensor& sensor)
{
    ByteWriter section;
    section.WriteArray<uint8_t>(std::array<uint8_t, 4>{0xA1, 0xA2, 2, 4}); // the maker's own, size, technology
    section.WriteText(sensor.serial, 16);
    section.Write<uint32_t>(0);
    section.Write<uint32_t>(4711); // lot
    section.Write<uint8_t>(12);    // wafer
    section.Write<uint8_t>(34);    // die
    section.WriteText("03152019", 8);
    for (const int size : {sensor.width, sensor.height})
        section.WriteArray<uint8_t>(std::array{static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)});
    section.WriteText("-R", 18);
    section.WriteText("\x01\x02", 6); // hardware revision
    return section.Take();
}

Bytes FactoryUsage()
{
    ByteWriter section;
    section.WriteZeros(2);
    section.Write<uint32_t>(250); // exposures
    section.Write<uint32_t>(3);   // tests
    section.WriteText("04012019", 8);
    section.WriteText("Test bench 7", 16);
    section.WriteText("21", 2);                                        // firmware version
    section.WriteArray<uint8_t>(std::array<uint8_t, 4>{200, 0, 1, 5}); // part history, the maker's own, protocol
    return section.Take();
}

Bytes FactoryConfiguration()
{
    ByteWriter section;
    section.WriteZeros(60);
    section.Write<uint16_t>(300); // event threshold
    section.Write<uint8_t>(100);  // gain correction
    section.WriteZeros(4);        // operating size
    section.Write<uint8_t>(1);    // event detection
    section.Write<uint16_t>(40);  // image offset
    section.Write<uint16_t>(20);  // dark offset
    return section.Take();
}

/// Count, address, type, data and checksum.
std::optional<std::vector<uint8_t>> DecodeRecord(std::string_view line)
{
    if (!line.starts_with(':') || line.size() % 2 == 0)
        return std::nullopt;
    std::vector<uint8_t> record(line.size() / 2);
    const char* digits = line.data() + 1;
    for (uint8_t& byte : record)
    {
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
            return std::nullopt;
        digits += 2;
    }
    if (record.size() < 5 || record.size() != record[0] + 5U || std::accumulate(record.begin(), record.end(), 0) % 256)
        return std::nullopt;
    return record;
}

} // namespace

QuellarFlash::QuellarFlash(const phantom::Sensor& sensor)
{
    Write(kIdentityAt, FactoryIdentity(sensor));
    Write(kUsageAt, FactoryUsage());
    Write(kConfigurationAt, FactoryConfiguration());
    Configure(kPlainCode, kPlainCode);
}

Bytes QuellarFlash::Read(size_t address, size_t size) const
{
    return ToBytes(ByteView{m_bytes}.subspan(address, size));
}

void QuellarFlash::Write(size_t address, ByteView bytes)
{
    for (const std::byte byte : bytes)
        m_bytes[address++ % m_bytes.size()] = byte;
}

bool QuellarFlash::WriteHexText(std::string_view text)
{
    QuellarFlash written = *this;
    bool ended = false;
    for (const std::string& line : Split(TrimRight(text), '\n'))
    {
        const auto record = DecodeRecord(TrimRight(line, "\r"));
        if (!record || ended)
            return false;
        ended = (*record)[3] == 1;
        written.Write((*record)[1] << 8 | (*record)[2], AsBytes(*record).subspan(4, (*record)[0]));
    }
    if (ended)
        *this = written;
    return ended;
}

Bytes QuellarFlash::Sections() const
{
    Bytes identity = Read(kIdentityAt, 66);
    std::swap(identity[kSizeOffset], identity[kSizeOffset + 1]);
    std::swap(identity[kSizeOffset + 2], identity[kSizeOffset + 3]);

    ByteWriter sections;
    sections.WriteBytes(identity);
    sections.WriteBytes(Read(kUsageAt, 40));
    sections.WriteBytes(Read(kConfigurationAt, 72));
    return sections.Take();
}

bool QuellarFlash::Configure(uint8_t triggerCode, uint8_t binningCode)
{
    const Bytes before = Sections();
    auto size = ByteReader{ByteView{before}.subspan(kSizeOffset)}.ReadArray<uint16_t>(2);
    if (binningCode == kBinnedCode)
        for (uint16_t& side : size)
            side /= 2;
    Write(kConfigurationAt + kCodesOffset, AsBytes(std::array{triggerCode, binningCode}));
    Write(kConfigurationAt + kOperatingSizeOffset, AsBytes(size));
    return Sections() != before;
}

bool QuellarFlash::IsBinned() const
{
    return m_bytes[kConfigurationAt + kCodesOffset + 1] == std::byte{kBinnedCode};
}

} // namespace omvi::usbsim
