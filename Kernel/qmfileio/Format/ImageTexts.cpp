#include "Format/ImageTexts.h"

#include "Format/FileIoFailure.h"
#include "Platform/ByteWriter.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

constexpr std::string_view kTrailerMagic = "KTF100";
constexpr size_t kTrailerMagicSize = 7;

struct TrailerText
{
    size_t size;
    std::string ImageTexts::*text;
};

constexpr TrailerText kTrailerTexts[] = {
    {kTrailerText1Size, &ImageTexts::trailerText1},
    {13, &ImageTexts::trailerText2},
    {96, &ImageTexts::autoCorr},
    {196, &ImageTexts::xRayParam},
    {5, &ImageTexts::takeType},
};

/// The text of a field, which loses its last byte if it has no NUL.
std::string TerminatedText(std::string_view field)
{
    return std::string{FieldText(field.substr(0, field.empty() ? 0 : field.size() - 1))};
}

std::string FormatTime(const TakeTime& time)
{
    return Format("%04u:%02u:%02u %02u:%02u:%02u", time.year, time.month, time.day, time.hour, time.minute, time.second)
        .substr(0, kDateTimeSize - 1);
}

TakeTime ParseTime(std::string_view text)
{
    const auto twoDigits = [text](size_t position) {
        return static_cast<uint8_t>(LeadingInt(text.substr(position, 2)));
    };
    const auto year = static_cast<uint16_t>(LeadingInt(text.substr(0, 4)));
    return {year, twoDigits(5), twoDigits(8), twoDigits(11), twoDigits(14), twoDigits(17)};
}

} // namespace

Bytes EncodeFixedBlock(const ImageTexts& texts, const Bitmap& bitmap)
{
    constexpr int32_t kCentimetresPerMetre = 100;
    ByteWriter resolution;
    resolution.WriteArray<int32_t>(
        std::array{bitmap.xPelsPerMeter, kCentimetresPerMetre, bitmap.yPelsPerMeter, kCentimetresPerMetre});

    Bytes block = resolution.Take();
    block.resize(kFixedBlockSize);
    const auto place = [&](std::string_view text, size_t offset, size_t size) {
        std::ranges::copy(AsBytes(text.substr(0, size)), block.data() + offset);
    };
    for (const TagText& field : kTagTexts)
        place(texts.*field.text, field.offset, field.size);
    place(FormatTime(texts.time), kDateTimeOffset, kDateTimeSize);
    return block;
}

void ReadTagTexts(const Ifd& ifd, uint32_t parts, ImageTexts& texts)
{
    for (const TagText& field : kTagTexts)
        if ((parts & field.part) && ifd.Find(field.tag))
            texts.*field.text = TerminatedText(ifd.Text(field.tag, field.size));

    if (const IfdEntry* dateTime = ifd.Find(Tag::DateTime))
    {
        Require(dateTime->count == kDateTimeSize, FileIoError::kBadTag);
        if (parts & ImagePart::kDateTime)
            texts.time = ParseTime(ifd.Text(Tag::DateTime));
    }
}

Bytes EncodeComment(std::string_view comment)
{
    Bytes bytes = ToBytes(AsBytes(comment));
    bytes.resize(std::max<size_t>(comment.size() + 1, kMinimumCommentSize));
    return bytes;
}

Bytes EncodeTrailer(const ImageTexts& texts)
{
    constexpr std::string_view kLineEnd = "\r\n";
    ByteWriter writer;
    writer.WriteText(kTrailerMagic, kTrailerMagicSize);
    for (const TrailerText& field : kTrailerTexts)
        writer.WriteText(FieldText(texts.*field.text).substr(0, field.size - 1), field.size);
    writer.Write<int32_t>(texts.trailerValue1);
    writer.Write<int32_t>(texts.trailerValue2);
    writer.WriteZeros(kTrailerSize - kLineEnd.size() - writer.Size());
    writer.WriteBytes(AsBytes(kLineEnd));
    return writer.Take();
}

uint64_t TrailerPosition(const Ifd& ifd)
{
    const IfdEntry& comment = ifd.Get(Tag::ImageDescription);
    return uint64_t{comment.value} + comment.count;
}

bool HasTrailer(const Ifd& ifd)
{
    const IfdEntry* comment = ifd.Find(Tag::ImageDescription);
    return comment && comment->count >= kMinimumCommentSize &&
           TrailerPosition(ifd) + kTrailerSize <= ifd.File().size() &&
           ifd.ReaderAt(TrailerPosition(ifd)).ReadText(kTrailerMagicSize) == kTrailerMagic;
}

void RequireTrailer(const Ifd& ifd)
{
    Require(TrailerPosition(ifd) + kTrailerSize <= ifd.File().size(), FileIoError::kReadFailed);
    Require(HasTrailer(ifd), FileIoError::kBadTrailer);
}

void ReadTrailer(const Ifd& ifd, ImageTexts& texts)
{
    ByteReader reader = ifd.ReaderAt(TrailerPosition(ifd) + kTrailerMagicSize);
    for (const TrailerText& field : kTrailerTexts)
        texts.*field.text = TerminatedText(AsText(reader.ReadBytes(field.size)));
    texts.trailerValue1 = reader.Read<int32_t>();
    texts.trailerValue2 = reader.Read<int32_t>();
}

} // namespace omvi
