#include "Common/Image/DefectList.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

namespace omvi
{
namespace
{

constexpr std::array<uint8_t, 4> kSignature{1, 1, 3, 0};
constexpr std::array kGroups{DefectKind::Pixel, DefectKind::Row, DefectKind::Column};
constexpr size_t kReservedSize = 8;
constexpr size_t kHeaderSize = DefectEntry::kListHeaderSize;
constexpr uint32_t kEntrySize = DefectEntry::kSize;

DefectEntry ReadEntry(ByteReader& reader)
{
    return {.x = reader.Read<uint16_t>(),
            .y = reader.Read<uint16_t>(),
            .neighbourMask = reader.Read<uint8_t>(),
            .kind = reader.Read<DefectKind>(),
            .length = reader.Read<uint16_t>()};
}

void WriteEntry(ByteWriter& writer, const DefectEntry& entry)
{
    writer.Write<uint16_t>(entry.x);
    writer.Write<uint16_t>(entry.y);
    writer.Write<uint8_t>(entry.neighbourMask);
    writer.Write<DefectKind>(entry.kind);
    writer.Write<uint16_t>(entry.length);
}

} // namespace

std::vector<DefectEntry> ParseDefectList(ByteView list, DefectListSize goBy)
{
    if (goBy == DefectListSize::ByteLength && list.size() < kHeaderSize)
        return {};
    ByteReader reader{list};
    reader.Skip(kSignature.size());
    const uint32_t countByLength = reader.Read<uint32_t>() / kEntrySize;
    reader.Skip(kReservedSize);
    uint32_t countByGroups = 0;
    for (const uint16_t count : reader.ReadArray<uint16_t>(kGroups.size()))
        countByGroups += count;

    const auto countHeld = static_cast<uint32_t>(reader.Remaining() / kEntrySize);
    const uint32_t count = goBy == DefectListSize::GroupCounts ? countByGroups : std::min(countByLength, countHeld);
    ByteReader array{reader.ReadBytes(count * kEntrySize)};
    std::vector<DefectEntry> entries(count);
    std::ranges::generate(entries, [&] { return ReadEntry(array); });
    return entries;
}

Bytes EncodeDefectList(std::span<const DefectEntry> entries)
{
    ByteWriter writer;
    writer.WriteArray<uint8_t>(kSignature);
    writer.Write<uint32_t>(static_cast<uint32_t>(entries.size()) * kEntrySize);
    writer.WriteZeros(kReservedSize);
    for (const DefectKind kind : kGroups)
        writer.Write<uint16_t>(static_cast<uint16_t>(std::ranges::count(entries, kind, &DefectEntry::kind)));
    for (const DefectEntry& entry : entries)
        WriteEntry(writer, entry);
    return writer.Take();
}

} // namespace omvi
