#include "Format/ImageFile.h"

#include "Format/FileIoFailure.h"
#include "Platform/ByteWriter.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

/// Lays out a little-endian TIFF file: the header, one IFD, and behind it the data in the order in which it is added.
class TiffBuilder
{
public:
    /// Returns the place of the bytes, for `AddReference`.
    size_t AddData(ByteView bytes)
    {
        const size_t place = m_data.Size();
        m_data.WriteBytes(bytes);
        return place;
    }

    void AddNumber(Tag tag, TagType type, size_t value) { m_entries[tag] = {type, 1, value, false}; }
    void AddReference(Tag tag, TagType type, size_t count, size_t place)
    {
        m_entries[tag] = {type, count, place, true};
    }

    Bytes Build() const
    {
        constexpr uint16_t kTiffMagic = 42;
        constexpr uint32_t kIfdOffset = 8;
        const size_t dataOffset = kIfdOffset + sizeof(uint16_t) + m_entries.size() * IfdEntry::kSize + sizeof(uint32_t);
        Require(m_data.Size() <= UINT32_MAX - dataOffset, FileIoError::kBadArgument);

        ByteWriter file;
        file.WriteText("II", 2);
        file.Write<uint16_t>(kTiffMagic);
        file.Write<uint32_t>(kIfdOffset);
        file.Write<uint16_t>(static_cast<uint16_t>(m_entries.size()));
        for (const auto& [tag, entry] : m_entries)
        {
            file.Write<Tag>(tag);
            file.Write<TagType>(entry.type);
            file.Write<uint32_t>(static_cast<uint32_t>(entry.count));
            file.Write<uint32_t>(static_cast<uint32_t>(entry.value + (entry.isReference ? dataOffset : 0)));
        }
        file.Write<uint32_t>(0);
        file.WriteBytes(m_data.View());
        return file.Take();
    }

private:
    struct Entry
    {
        TagType type;
        size_t count;
        size_t value;
        bool isReference;
    };

    std::map<Tag, Entry> m_entries;
    ByteWriter m_data;
};

void AddFixedBlock(TiffBuilder& tiff, const ImageFile& image)
{
    const size_t block = tiff.AddData(EncodeFixedBlock(image.texts, image.bitmap));
    tiff.AddReference(Tag::XResolution, TagType::Rational, 1, block + kXResolutionOffset);
    tiff.AddReference(Tag::YResolution, TagType::Rational, 1, block + kYResolutionOffset);
    tiff.AddNumber(Tag::ResolutionUnit, TagType::Short, kUnitCentimetre);
    tiff.AddReference(Tag::DateTime, TagType::Ascii, kDateTimeSize, block + kDateTimeOffset);
    for (const TagText& field : kTagTexts)
        tiff.AddReference(field.tag, TagType::Ascii, field.size, block + field.offset);
}

std::vector<uint16_t> ToColorMap(const Palette& palette)
{
    std::vector<uint16_t> values;
    for (const auto component : kRedGreenBlue)
        for (const PaletteEntry& entry : palette)
            values.push_back(static_cast<uint16_t>(entry.*component << 8));
    return values;
}

void AddPixelFormat(TiffBuilder& tiff, const Bitmap& bitmap)
{
    const auto addTable = [&](Tag tag, const std::vector<uint16_t>& table) {
        tiff.AddReference(tag, TagType::Short, table.size(), tiff.AddData(AsBytes(table)));
    };
    tiff.AddNumber(Tag::ImageWidth, TagType::Long, bitmap.width);
    tiff.AddNumber(Tag::ImageLength, TagType::Long, bitmap.height);
    tiff.AddNumber(Tag::RowsPerStrip, ShortOrLong(bitmap.height), bitmap.height);
    if (bitmap.depth == 24)
    {
        addTable(Tag::BitsPerSample, {8, 8, 8});
        tiff.AddNumber(Tag::PhotometricInterpretation, TagType::Short, kPhotometricRgb);
        tiff.AddNumber(Tag::SamplesPerPixel, TagType::Short, 3);
        tiff.AddNumber(Tag::PlanarConfiguration, TagType::Short, kPlanarInterleaved);
        return;
    }
    tiff.AddNumber(Tag::BitsPerSample, TagType::Short, bitmap.depth);
    tiff.AddNumber(Tag::PhotometricInterpretation, TagType::Short,
                   bitmap.HasColourPalette() ? kPhotometricPalette : kPhotometricGrey);
    tiff.AddNumber(Tag::SamplesPerPixel, TagType::Short, 1);
    if (bitmap.HasColourPalette())
        addTable(Tag::ColorMap, ToColorMap(bitmap.palette));
    if (bitmap.depth == 16)
        addTable(Tag::TransferFunction, bitmap.lookupTable);
}

void AddStrip(TiffBuilder& tiff, ByteView strip, uint32_t compression)
{
    const size_t place = tiff.AddData(strip);
    tiff.AddReference(Tag::StripOffsets, TagType::Long, 1, place);
    tiff.AddNumber(Tag::StripByteCounts, TagType::Long, strip.size());
    if (compression == kCompressionJpeg)
    {
        tiff.AddNumber(Tag::Compression, TagType::Short, kCompressionJpeg);
        tiff.AddReference(Tag::JpegInterchangeFormat, TagType::Long, 1, place);
        tiff.AddNumber(Tag::JpegInterchangeFormatLength, TagType::Long, strip.size());
    }
}

Bytes Encode(const ImageFile& image, ByteView strip, uint32_t compression, RowOrder greyRows)
{
    TiffBuilder tiff;
    const auto addText = [&](Tag tag, ByteView text) {
        tiff.AddReference(tag, TagType::Ascii, text.size(), tiff.AddData(text));
    };
    const bool isTopDown = image.bitmap.depth == 24 || greyRows == RowOrder::TopDown;
    tiff.AddNumber(Tag::Orientation, TagType::Short, isTopDown ? kOrientationTopDown : kOrientationBottomUp);
    AddFixedBlock(tiff, image);
    AddPixelFormat(tiff, image.bitmap);
    if (!image.description.extension.empty())
        addText(Tag::Extension, AsBytes(image.description.extension));
    AddStrip(tiff, strip, compression);
    addText(Tag::ImageDescription, EncodeComment(image.description.comment));
    tiff.AddData(EncodeTrailer(image.texts));
    return tiff.Build();
}

} // namespace

Description ParseDescription(ByteView block)
{
    constexpr size_t kMinimumExtensionSize = 14;
    const std::string_view text = AsText(block);
    const std::string_view comment = FieldText(text);
    const std::string_view rest = text.substr(std::min(comment.size() + 1, text.size()));
    const auto startsWith = [rest](std::string_view mark) {
        return EqualsIgnoreCase(rest.substr(0, mark.size()), mark);
    };
    const bool isExtension =
        rest.size() >= kMinimumExtensionSize && (startsWith("<EXTENSION") || startsWith("<VELTHORAN"));
    if (!isExtension)
        return {std::string{comment}, {}};
    // The readers put the extension behind the comment's NUL and the padding of a short comment behind the extension:
    // ended at its own NUL, it does not grow each time that a file is read and written again.
    const size_t end = rest.find('\0');
    return {std::string{comment}, std::string{rest.substr(0, end == rest.npos ? end : end + 1)}};
}

Bytes EncodeStrip(Bitmap bitmap, RowOrder greyRows)
{
    if (bitmap.depth == 24)
        SwapRedAndBlue(bitmap.bits);
    if (bitmap.depth == 24 || greyRows == RowOrder::TopDown)
        FlipRows(bitmap);
    return std::move(bitmap.bits);
}

Bytes EncodeImageFile(const ImageFile& image, RowOrder greyRows)
{
    return Encode(image, EncodeStrip(image.bitmap, greyRows), kCompressionNone, greyRows);
}

Bytes EncodeJpegImageFile(const ImageFile& image, ByteView stream)
{
    return Encode(image, stream, kCompressionJpeg, RowOrder::BottomUp);
}

} // namespace omvi
