#include "Format/FileIoFailure.h"
#include "Format/ImageFile.h"
#include "Format/PixelLayout.h"

namespace omvi
{
namespace
{

using namespace ImagePart;

constexpr uint32_t kFixedBlockParts =
    kDocumentName | kHostComputer | kArtist | kMake | kModel | kSoftware | kDateTime | kResolution | kPageName;
constexpr uint32_t kWholeTrailerParts =
    kTrailerText2 | kAutoCorr | kHeader | kBits | kTakeType | kXRayParam | kTrailerValue1 | kTrailerValue2;

void Overwrite(Bytes& file, uint64_t position, ByteView bytes)
{
    Require(position + bytes.size() <= file.size(), FileIoError::kReadFailed);
    std::ranges::copy(bytes, file.data() + position);
}

void SetNumber(Bytes& file, const IfdEntry& entry, TagType type, uint32_t value)
{
    Overwrite(file, entry.position + IfdEntry::kTypeOffset, AsBytes(std::array{type}));
    Overwrite(file, entry.position + IfdEntry::kCountOffset, AsBytes(std::array<uint32_t, 2>{1, value}));
}

/// The strip cannot change its size. Its shape can: the image may have been turned.
void RequireFittingPixels(const PixelLayout& layout, const Bitmap& bitmap)
{
    Require(!layout.isJpeg && bitmap.depth == layout.depth && bitmap.width % 4 == 0 &&
                PixelBytes(bitmap.width, bitmap.height, bitmap.depth) == layout.size,
            FileIoError::kBadArgument);
}

/// A directory that is written anew is the file's only one: what it pointed to may have moved.
void EndDirectoryChain(Bytes& file, const Ifd& ifd)
{
    Overwrite(file, ifd.End(), AsBytes(std::array<uint32_t, 1>{0}));
}

void ReplacePixels(Bytes& file, const Ifd& ifd, const Bitmap& bitmap)
{
    EndDirectoryChain(file, ifd);
    Overwrite(file, ifd.Number(Tag::StripOffsets), EncodeStrip(bitmap, RowOrder::BottomUp));
    SetNumber(file, ifd.Get(Tag::ImageWidth), TagType::Long, bitmap.width);
    SetNumber(file, ifd.Get(Tag::ImageLength), TagType::Long, bitmap.height);
    if (const IfdEntry* rowsPerStrip = ifd.Find(Tag::RowsPerStrip))
        SetNumber(file, *rowsPerStrip, ShortOrLong(bitmap.height), bitmap.height);
}

void ReplaceTrailer(Bytes& file, const Ifd& ifd, const ImageTexts& texts, uint32_t parts)
{
    const Bytes trailer = EncodeTrailer(texts);
    if (parts & kWholeTrailerParts)
        Overwrite(file, TrailerPosition(ifd), trailer);
    else if (parts & kTrailerText1)
        Overwrite(file, TrailerPosition(ifd) + kTrailerText1Offset,
                  ByteView{trailer}.subspan(kTrailerText1Offset, kTrailerText1Size));
}

/// A longer comment pushes the trailer and the makros back. Neither holds an offset from the file's start.
void ReplaceComment(Bytes& file, const Ifd& ifd, std::string_view comment)
{
    const IfdEntry& entry = ifd.Get(Tag::ImageDescription);
    Bytes text = EncodeComment(comment);
    if (text.size() > entry.count)
    {
        Require(ifd.End() <= entry.value && ifd.Number(Tag::StripOffsets) <= entry.value, FileIoError::kBadTag);
        EndDirectoryChain(file, ifd);
        Overwrite(file, entry.position + IfdEntry::kCountOffset,
                  AsBytes(std::array{static_cast<uint32_t>(text.size())}));
        file.insert(file.begin() + static_cast<ptrdiff_t>(entry.value), text.size() - entry.count, std::byte{});
    }
    else
        text.resize(entry.count);
    Overwrite(file, entry.value, text);
}

} // namespace

Bytes UpdateImageFile(ByteView file, const ImageFile& image, uint32_t parts)
{
    const Ifd ifd = OpenOwnFile(file);
    const PixelLayout layout = ReadOwnPixelLayout(ifd);
    Require(ifd.Find(Tag::PhotometricInterpretation), FileIoError::kBadTag);
    RequireTrailer(ifd);
    if (parts & (kHeader | kBits))
        RequireFittingPixels(layout, image.bitmap);

    Bytes updated = ToBytes(file);
    if (parts & kFixedBlockParts)
        Overwrite(updated, ifd.Get(Tag::XResolution).value, EncodeFixedBlock(image.texts, image.bitmap));
    if (parts & kBits)
        ReplacePixels(updated, ifd, image.bitmap);
    ReplaceTrailer(updated, ifd, image.texts, parts);
    if (parts & kComment)
        ReplaceComment(updated, ifd, image.description.comment);
    return updated;
}

} // namespace omvi
