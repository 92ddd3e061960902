// The defect list of a sensor file, read by the size that either of its readers goes by.

#include "Common/Image/DefectList.h"
#include "Platform/ByteReader.h"
#include "Simulators/Phantom/SensorFile.h"
#include "Tests/Support/Fuzzing.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace omvi
{
namespace
{

std::optional<std::vector<DefectEntry>> ParseByGroupCounts(ByteView list)
try
{
    return ParseDefectList(list, DefectListSize::GroupCounts);
}
catch (const TruncatedInput&)
{
    return std::nullopt;
}

bool IsPrefix(std::span<const DefectEntry> shorter, std::span<const DefectEntry> longer)
{
    return shorter.size() <= longer.size() && std::ranges::equal(shorter, longer.first(shorter.size()));
}

/// The encoder counts the groups, so only entries of the three known kinds come back by their counts.
bool HasOnlyKnownKinds(std::span<const DefectEntry> entries)
{
    return std::ranges::all_of(entries, [](const DefectEntry& entry) {
        return entry.kind == DefectKind::Pixel || entry.kind == DefectKind::Row || entry.kind == DefectKind::Column;
    });
}

void CheckRoundTrip(std::span<const DefectEntry> entries)
{
    const Bytes list = EncodeDefectList(entries);
    if (!std::ranges::equal(ParseDefectList(list, DefectListSize::ByteLength), entries))
        std::abort();
    if (HasOnlyKnownKinds(entries) && ParseByGroupCounts(list) != std::vector(entries.begin(), entries.end()))
        std::abort();
}

} // namespace

std::vector<Bytes> FuzzSeeds()
{
    const phantom::Sensor single{
        .width = 40, .height = 30, .deadPixels = {7 * 40 + 5}, .deadRows = {8}, .deadColumns = {20}};
    const phantom::Sensor sensor = phantom::MakeSensor(64, 48);
    return {phantom::DefectList(single), phantom::DefectList(sensor), phantom::DefectList(phantom::Binned(sensor)),
            phantom::DefectList(phantom::Sensor{.width = 16, .height = 16})};
}

void Fuzz(ByteView input)
{
    // The drivers take whatever whole entries there are, and must never refuse a list.
    const std::vector<DefectEntry> byLength = ParseDefectList(input, DefectListSize::ByteLength);
    const std::optional<std::vector<DefectEntry>> byGroups = ParseByGroupCounts(input);

    const size_t held = input.size() < DefectEntry::kListHeaderSize
                            ? 0
                            : (input.size() - DefectEntry::kListHeaderSize) / DefectEntry::kSize;
    if (byLength.size() > held || (byGroups && byGroups->size() > held))
        std::abort();
    // Both read the same array, and differ only in where they stop.
    if (byGroups && !IsPrefix(*byGroups, byLength) && !IsPrefix(byLength, *byGroups))
        std::abort();

    CheckRoundTrip(byLength);
    if (byGroups)
        CheckRoundTrip(*byGroups);
}

} // namespace omvi
