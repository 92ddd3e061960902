#include "IntelHex.h"

#include "Platform/ByteWriter.h"
#include "Platform/Text.h"

namespace omvi::quellar
{
namespace
{

constexpr std::string_view kEndRecord = ":00000001FF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kBytesPerRecord = 16;
constexpr uint8_t kDataRecordType = 0;

std::string DataRecord(ByteView data, uint16_t address)
{
    ByteWriter record{std::endian::big};
    record.Write<uint8_t>(static_cast<uint8_t>(data.size()));
    record.Write<uint16_t>(address);
    record.Write<uint8_t>(kDataRecordType);
    record.WriteBytes(data);

    std::string line = ":";
    unsigned sum = 0;
    for (const std::byte byte : record.View())
    {
        line += Format("%02X", std::to_integer<unsigned>(byte));
        sum += std::to_integer<unsigned>(byte);
    }
    return line + Format("%02X", -sum & 0xFF);
}

} // namespace

std::string ToIntelHex(ByteView data, uint16_t address)
{
    std::string text;
    for (size_t done = 0; done < data.size(); done += kBytesPerRecord)
    {
        const ByteView piece = data.subspan(done, std::min(kBytesPerRecord, data.size() - done));
        text.append(DataRecord(piece, static_cast<uint16_t>(address + done))).append(kLineEnd);
    }
    return text.append(kEndRecord).append(kLineEnd);
}

std::optional<FieldUpgradeTexts> SplitFieldUpgradeFile(std::string_view file)
{
    const size_t endRecordAt = file.find(kEndRecord);
    if (endRecordAt == file.npos)
        return std::nullopt;
    const std::string_view loader = file.substr(0, endRecordAt + kEndRecord.size());
    const std::string_view rest = file.substr(loader.size());
    if (!rest.starts_with(kLineEnd))
        return std::nullopt;

    std::string_view firmware = rest.substr(kLineEnd.size());
    if (firmware.find(kEndRecord) == firmware.npos)
        return std::nullopt;
    if (!firmware.ends_with(kEndRecord))
        firmware.remove_suffix(1);
    return FieldUpgradeTexts{std::string{loader}, std::string{firmware}};
}

} // namespace omvi::quellar
