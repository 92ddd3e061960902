#include "Format/Ifd.h"

#include "Format/FileIoFailure.h"

namespace omvi
{
namespace
{

/// Each of these is sought from the one found before it.
constexpr Tag kOrderedTags[] = {Tag::ImageWidth,
                                Tag::ImageLength,
                                Tag::BitsPerSample,
                                Tag::Compression,
                                Tag::PhotometricInterpretation,
                                Tag::DocumentName,
                                Tag::ImageDescription,
                                Tag::Make,
                                Tag::Model,
                                Tag::StripOffsets,
                                Tag::SamplesPerPixel,
                                Tag::StripByteCounts,
                                Tag::XResolution,
                                Tag::YResolution,
                                Tag::PageName,
                                Tag::ResolutionUnit,
                                Tag::TransferFunction,
                                Tag::Software,
                                Tag::DateTime,
                                Tag::Artist,
                                Tag::HostComputer,
                                Tag::ColorMap,
                                Tag::JpegInterchangeFormat,
                                Tag::JpegInterchangeFormatLength,
                                Tag::Extension};

/// Overlooking one of these would give wrong pixels, so they count wherever they stand.
constexpr Tag kLayoutTags[] = {Tag::RowsPerStrip, Tag::PlanarConfiguration};

std::vector<IfdEntry> ReadEntries(ByteReader& reader)
{
    std::vector<IfdEntry> entries;
    for (uint16_t left = reader.Read<uint16_t>(); left > 0; --left)
    {
        const size_t position = reader.Position();
        entries.push_back(
            {reader.Read<Tag>(), reader.Read<TagType>(), reader.Read<uint32_t>(), reader.Read<uint32_t>(), position});
    }
    return entries;
}

} // namespace

Ifd::Ifd(ByteView file) : m_file{file}, m_order{AsText(file).starts_with("II") ? std::endian::little : std::endian::big}
{
    constexpr size_t kIfdOffsetPosition = 4;
    ByteReader reader = ReaderAt(ReaderAt(kIfdOffsetPosition).Read<uint32_t>());
    const std::vector<IfdEntry> entries = ReadEntries(reader);
    m_end = reader.Position();

    const auto keep = [&](Tag tag, auto from) {
        const auto found = std::ranges::find(from, entries.end(), tag, &IfdEntry::tag);
        if (found == entries.end())
            return from;
        m_entries.emplace(tag, *found);
        return found;
    };
    auto last = entries.begin();
    for (const Tag tag : kOrderedTags)
        last = keep(tag, last);
    for (const Tag tag : kLayoutTags)
        keep(tag, entries.begin());
}

const IfdEntry* Ifd::Find(Tag tag) const
{
    const auto found = m_entries.find(tag);
    return found == m_entries.end() ? nullptr : &found->second;
}

const IfdEntry& Ifd::Get(Tag tag) const
{
    const IfdEntry* entry = Find(tag);
    if (!entry)
        throw FileIoFailure{FileIoError::kBadTag};
    return *entry;
}

uint32_t Ifd::Number(Tag tag) const
{
    const IfdEntry& entry = Get(tag);
    Require(entry.count > 0, FileIoError::kBadTag);
    return ReadNumbers(entry, 1).front();
}

std::vector<uint32_t> Ifd::Numbers(Tag tag) const
{
    const IfdEntry& entry = Get(tag);
    return ReadNumbers(entry, entry.count);
}

std::string_view Ifd::Text(Tag tag, uint32_t limit) const
{
    const IfdEntry& entry = Get(tag);
    return AsText(ValueReader(entry, 1).ReadBytes(std::min(entry.count, limit)));
}

ByteReader Ifd::ReaderAt(uint64_t position) const
{
    ByteReader reader{m_file, m_order};
    reader.Seek(position);
    return reader;
}

ByteReader Ifd::ValueReader(const IfdEntry& entry, size_t elementSize) const
{
    const bool isInline = uint64_t{entry.count} * elementSize <= sizeof entry.value;
    return ReaderAt(isInline ? entry.position + IfdEntry::kValueOffset : entry.value);
}

std::vector<uint32_t> Ifd::ReadNumbers(const IfdEntry& entry, uint32_t count) const
{
    const auto read = [&]<class T>(T) {
        const std::vector<T> values = ValueReader(entry, sizeof(T)).ReadArray<T>(count);
        return std::vector<uint32_t>(values.begin(), values.end());
    };
    switch (entry.type)
    {
    case TagType::Byte:
        return read(uint8_t{});
    case TagType::Short:
        return read(uint16_t{});
    case TagType::Long:
        return read(uint32_t{});
    default:
        throw FileIoFailure{FileIoError::kBadTag};
    }
}

} // namespace omvi
