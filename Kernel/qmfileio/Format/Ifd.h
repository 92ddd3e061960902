#pragma once

#include "Platform/ByteReader.h"

#include <map>

namespace omvi
{

enum class Tag : uint16_t
{
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    PhotometricInterpretation = 262,
    DocumentName = 269,
    ImageDescription = 270,
    Make = 271,
    Model = 272,
    StripOffsets = 273,
    Orientation = 274,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    XResolution = 282,
    YResolution = 283,
    PlanarConfiguration = 284,
    PageName = 285,
    ResolutionUnit = 296,
    TransferFunction = 301,
    Software = 305,
    DateTime = 306,
    Artist = 315,
    HostComputer = 316,
    ColorMap = 320,
    JpegInterchangeFormat = 513,
    JpegInterchangeFormatLength = 514,
    Extension = 65001
};

enum class TagType : uint16_t
{
    Byte = 1,
    Ascii = 2,
    Short = 3,
    Long = 4,
    Rational = 5
};

// The tag values that the library knows.
inline constexpr uint32_t kCompressionNone = 1, kCompressionJpeg = 6;
inline constexpr uint32_t kPhotometricGrey = 1, kPhotometricRgb = 2, kPhotometricPalette = 3;
inline constexpr uint32_t kOrientationTopDown = 1, kOrientationBottomUp = 4;
inline constexpr uint32_t kPlanarInterleaved = 1;
inline constexpr uint32_t kUnitInch = 2, kUnitCentimetre = 3;
inline constexpr uint32_t kColorMapLength = 768;

struct IfdEntry
{
    static constexpr size_t kSize = 12;
    static constexpr size_t kTypeOffset = 2;
    static constexpr size_t kCountOffset = 4;
    static constexpr size_t kValueOffset = 8;

    Tag tag;
    TagType type;
    uint32_t count;
    uint32_t value;      ///< the value field taken as one LONG: the offset of whatever needs more than its 4 bytes
    size_t position = 0; ///< of the entry in its file
};

/// The smallest type that holds a number.
constexpr TagType ShortOrLong(uint32_t value)
{
    return value <= UINT16_MAX ? TagType::Short : TagType::Long;
}

/// The first image file directory of a TIFF file in either byte order. It refers to the file's bytes.
class Ifd
{
public:
    explicit Ifd(ByteView file);

    ByteView File() const { return m_file; }
    std::endian ByteOrder() const { return m_order; }

    /// The offset of the directory that follows, 0 without one.
    uint32_t NextOffset() const { return ReaderAt(m_end).Read<uint32_t>(); }
    size_t End() const { return m_end; }

    /// Null for a tag that is missing or that stands out of ascending order.
    const IfdEntry* Find(Tag tag) const;

    /// Fails with `kBadTag` where `Find` gives null.
    const IfdEntry& Get(Tag tag) const;

    /// The first number of a tag; `Get`'s failure, or `fallback`, without the tag.
    uint32_t Number(Tag tag) const;
    uint32_t Number(Tag tag, uint32_t fallback) const { return Find(tag) ? Number(tag) : fallback; }

    /// All numbers of a tag of type BYTE, SHORT or LONG.
    std::vector<uint32_t> Numbers(Tag tag) const;

    /// The first `limit` bytes of a text tag, NULs included.
    std::string_view Text(Tag tag, uint32_t limit = UINT32_MAX) const;

    ByteReader ReaderAt(uint64_t position) const;

private:
    ByteReader ValueReader(const IfdEntry& entry, size_t elementSize) const;
    std::vector<uint32_t> ReadNumbers(const IfdEntry& entry, uint32_t count) const;

    ByteView m_file;
    std::endian m_order;
    size_t m_end = 0;
    std::map<Tag, IfdEntry> m_entries;
};

} // namespace omvi
