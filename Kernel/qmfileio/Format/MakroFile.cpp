#include "Format/MakroFile.h"

#include "Format/FileIoFailure.h"
#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

namespace omvi
{
namespace
{

constexpr std::string_view kMagic = "KMF100";
constexpr size_t kMagicSize = 7;
constexpr size_t kReservedSize = 15;
constexpr size_t kHeaderSize = 28;
constexpr size_t kEntrySize = 42;
constexpr size_t kLengthSize = 4;
constexpr size_t kMaximumEntries = UINT16_MAX / kEntrySize;

constexpr size_t DirectoryLength(size_t entries)
{
    return kHeaderSize + entries * kEntrySize + kLengthSize;
}

/// Empty if the file does not end with one.
ByteView FindDirectory(ByteView file)
{
    if (file.size() < kLengthSize)
        return {};
    const uint32_t length = ByteReader{file.last(kLengthSize)}.Read<uint32_t>();
    if (length > file.size() || length < kHeaderSize || ByteReader{file.last(length)}.ReadText(kMagicSize) != kMagic)
        return {};
    return file.last(length);
}

/// With every makro deleted, all entries point to the start of the gap. No block vouches for that distance, and a wrong
/// one would hand out the file's own content for overwriting, so it counts only if the gap is blank.
size_t GapWithoutBlocks(ByteView beforeDirectory, size_t distance)
{
    const auto isZero = [](std::byte byte) { return byte == std::byte{}; };
    const bool isBlank =
        distance <= beforeDirectory.size() && std::ranges::all_of(beforeDirectory.last(distance), isZero);
    return isBlank ? distance : 0;
}

/// Reads the entries, and cuts from the content what the blocks and the gap take up.
void ReadEntries(ByteReader& reader, uint16_t count, MakroFile& file)
{
    const ByteView beforeDirectory = file.content;
    size_t farthestBlock = 0;
    size_t nearestEntry = SIZE_MAX;
    uint64_t dataSize = 0;
    for (uint16_t i = 0; i < count; ++i)
    {
        Makro makro{reader.Read<uint16_t>(), reader.ReadText(kMakroNameSize).substr(0, kMakroNameSize - 1), {}};
        const size_t distance = reader.Read<uint32_t>();
        const size_t size = reader.Read<uint32_t>();
        if (size > 0)
        {
            Require(size <= distance && distance <= beforeDirectory.size(), FileIoError::kReadFailed);
            makro.data = beforeDirectory.last(distance).first(size);
            farthestBlock = std::max(farthestBlock, distance);
            dataSize += size;
        }
        nearestEntry = std::min(nearestEntry, distance);
        file.makros.push_back(std::move(makro));
    }
    Require(dataSize <= farthestBlock, FileIoError::kReadFailed);

    const size_t blocksAndGap = dataSize > 0 ? farthestBlock : GapWithoutBlocks(beforeDirectory, nearestEntry);
    file.content = beforeDirectory.first(beforeDirectory.size() - blocksAndGap);
}

} // namespace

Makro* MakroFile::Find(uint16_t id)
{
    return id >= 1 && id <= makros.size() && makros[id - 1u].id == id ? &makros[id - 1u] : nullptr;
}

uint16_t MakroFile::Add(std::string name, ByteView data)
{
    Require(makros.size() < kMaximumEntries, FileIoError::kBadArgument);
    makros.push_back({static_cast<uint16_t>(makros.size() + 1), std::move(name), data});
    return makros.back().id;
}

std::vector<Makro> MakroFile::Used() const
{
    std::vector<Makro> used = makros;
    std::erase_if(used, [](const Makro& makro) { return makro.data.empty(); });
    return used;
}

MakroFile ParseMakroFile(ByteView file)
{
    Require(file.size() >= kLengthSize, FileIoError::kSeekFailed);
    const ByteView directory = FindDirectory(file);
    Require(!directory.empty(), FileIoError::kNoMakros);

    MakroFile result;
    result.directoryStart = file.size() - directory.size();
    result.content = file.first(result.directoryStart);

    ByteReader reader{directory};
    reader.Skip(kMagicSize);
    result.usedCount = reader.Read<uint16_t>();
    const uint16_t count = reader.Read<uint16_t>();
    Require(directory.size() == DirectoryLength(count), FileIoError::kReadFailed);
    reader.Seek(kHeaderSize);
    ReadEntries(reader, count, result);
    return result;
}

MakroFile ParseOrStartMakroFile(ByteView file)
{
    return FindDirectory(file).empty() ? MakroFile{file, {}, 0, file.size()} : ParseMakroFile(file);
}

Bytes EncodeMakroFile(const MakroFile& file)
{
    ByteWriter writer;
    writer.WriteBytes(file.content);
    for (const Makro& makro : file.makros)
        writer.WriteBytes(makro.data);
    const size_t directoryStart = std::max(writer.Size(), file.directoryStart);
    Require(directoryStart - file.content.size() <= UINT32_MAX, FileIoError::kBadArgument);
    writer.WriteZeros(directoryStart - writer.Size());

    writer.WriteText(kMagic, kMagicSize);
    writer.Write<uint16_t>(static_cast<uint16_t>(file.Used().size()));
    writer.Write<uint16_t>(static_cast<uint16_t>(file.makros.size()));
    writer.WriteZeros(kReservedSize);
    writer.WriteText("\r\n", 2);

    size_t distance = directoryStart - file.content.size();
    for (const Makro& makro : file.makros)
    {
        writer.Write<uint16_t>(makro.id);
        writer.WriteText(makro.name, kMakroNameSize);
        writer.Write<uint32_t>(static_cast<uint32_t>(distance));
        writer.Write<uint32_t>(static_cast<uint32_t>(makro.data.size()));
        distance -= makro.data.size();
    }
    writer.Write<uint32_t>(static_cast<uint32_t>(DirectoryLength(file.makros.size())));
    return writer.Take();
}

} // namespace omvi
