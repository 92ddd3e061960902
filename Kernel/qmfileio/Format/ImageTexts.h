#pragma once

#include "Common/Dib/Bitmap.h"
#include "Format/Ifd.h"
#include "ImageFileCodes.h"

namespace omvi
{

struct TakeTime
{
    uint16_t year = 0;
    uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

/// What an image file says about its take, in TIFF tags and in the trailer.
struct ImageTexts
{
    std::string documentName, hostComputer, artist, make, model, software, pageName;
    TakeTime time;
    std::string trailerText1, trailerText2, autoCorr, xRayParam, takeType;
    int32_t trailerValue1 = 0, trailerValue2 = 0;
};

/// A text that has a TIFF tag, and its place in the fixed block: the ten values that follow the IFD.
struct TagText
{
    Tag tag;
    uint32_t offset;
    uint32_t size;
    uint32_t part;
    std::string ImageTexts::*text;
};

inline constexpr TagText kTagTexts[] = {
    {Tag::DocumentName, 16, 96, ImagePart::kDocumentName, &ImageTexts::documentName},
    {Tag::HostComputer, 112, 128, ImagePart::kHostComputer, &ImageTexts::hostComputer},
    {Tag::Artist, 240, 13, ImagePart::kArtist, &ImageTexts::artist},
    {Tag::Make, 253, 11, ImagePart::kMake, &ImageTexts::make},
    {Tag::Model, 264, 51, ImagePart::kModel, &ImageTexts::model},
    {Tag::Software, 315, 51, ImagePart::kSoftware, &ImageTexts::software},
    {Tag::PageName, 386, 32, ImagePart::kPageName, &ImageTexts::pageName},
};
inline constexpr uint32_t kXResolutionOffset = 0, kYResolutionOffset = 8;
inline constexpr uint32_t kDateTimeOffset = 366, kDateTimeSize = 20;
inline constexpr uint32_t kFixedBlockSize = 418;

/// The texts go in byte for byte, with whatever follows their NUL.
Bytes EncodeFixedBlock(const ImageTexts& texts, const Bitmap& bitmap);

/// Reads those tag texts, and the time, that are selected and present.
void ReadTagTexts(const Ifd& ifd, uint32_t parts, ImageTexts& texts);

/// A comment is padded to this size, so that it never lies inside its IFD entry.
inline constexpr uint32_t kMinimumCommentSize = 5;

Bytes EncodeComment(std::string_view comment);

inline constexpr size_t kTrailerSize = 384;
inline constexpr size_t kTrailerText1Offset = 7, kTrailerText1Size = 21;

Bytes EncodeTrailer(const ImageTexts& texts);

/// Where the trailer belongs: right behind the comment.
uint64_t TrailerPosition(const Ifd& ifd);

/// Whether the file has a whole trailer there.
bool HasTrailer(const Ifd& ifd);

/// Tells a file that is cut short from one with a wrong magic.
void RequireTrailer(const Ifd& ifd);

void ReadTrailer(const Ifd& ifd, ImageTexts& texts);

} // namespace omvi
