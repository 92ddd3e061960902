#include "Format/ImageFile.h"
#include "Guarded.h"
#include "ImageRecord.h"
#include "ImagingTools.h"
#include "OpenedFile.h"
#include "Platform/Path.h"
#include "Platform/Text.h"
#include "Settings.h"

namespace omvi
{
namespace
{

using FileIoError::kBadArgument;

struct WriteOptions
{
    bool plain;
    WORD compress;
    int quality;
};

Bitmap BitmapOf(const FIO_ImageRecord& record)
{
    std::optional<Bitmap> bitmap = ToBitmap(record.hHeader, record.hBits);
    Require(bitmap.has_value(), kBadArgument);
    return std::move(*bitmap);
}

Description DescriptionOf(const FIO_ImageRecord& record)
{
    const LockedBlock<> block{record.hText};
    Require(!block.empty(), kBadArgument);
    return ParseDescription(block);
}

Bytes Encode(const FIO_ImageRecord& record, const WriteOptions& options)
{
    ImageFile image{BitmapOf(record), TextsOf(record), record.hText ? DescriptionOf(record) : Description{}};
    Bitmap& bitmap = image.bitmap;
    Require(bitmap.width % 4 == 0 && bitmap.height % 4 == 0, kBadArgument);
    Require(!(options.compress && options.plain && bitmap.depth == 16), kBadArgument);
    if (!options.compress || bitmap.depth == 16)
        return EncodeImageFile(image, options.plain ? RowOrder::TopDown : RowOrder::BottomUp);

    if (bitmap.HasColourPalette())
        bitmap = ConvertTo24Bits(bitmap);
    return EncodeJpegImageFile(image, CompressStrip(bitmap, options.compress, options.quality));
}

void CreateTiff(LPCSTR path, const FIO_ImageRecord& record, const WriteOptions& options)
{
    Require(options.plain || !FileExists(path), FileIoError::kCreateFailed);
    const Bytes contents = Encode(record, options);
    try
    {
        File file = CreateExclusively(path, options.plain ? CREATE_ALWAYS : CREATE_NEW);
        file.Write(contents);
        file.Close();
    }
    catch (const Win32Error&)
    {
        DeleteFileA(path);
        throw FileIoFailure{FileIoError::kWriteFailed};
    }
    if (!options.plain && CurrentSettings().readOnlyOnCreate)
        SetReadOnly(path, true);
}

void CreateForeign(LPCSTR path, const FIO_ImageRecord& record, const WriteOptions& options)
{
    // Only tries whether the file may be written: an old one stays until its successor is complete.
    const bool existed = FileExists(path);
    CreateExclusively(path, options.plain ? OPEN_ALWAYS : CREATE_NEW);
    if (!existed)
        DeleteFileA(path);
    ExportForeignFile(path, BitmapOf(record), options.compress, options.quality);
}

/// As much of the record's image as an update of these parts needs.
Bitmap BitmapForUpdate(const FIO_ImageRecord& record, uint32_t parts)
{
    const LockedBlock<const BITMAPINFOHEADER> block{record.hHeader};
    Require(!block.empty(), kBadArgument);
    const BITMAPINFOHEADER& header = block[0];
    if (!(parts & (ImagePart::kHeader | ImagePart::kBits)))
        return {.xPelsPerMeter = header.biXPelsPerMeter, .yPelsPerMeter = header.biYPelsPerMeter};

    const std::optional<Bitmap> shape = ShapeOf(header);
    Require(shape && header.biSizeImage == shape->RowSize() * shape->height, kBadArgument);
    return parts & ImagePart::kBits ? BitmapOf(record) : *shape;
}

void Update(LPCSTR path, const FIO_ImageRecord& record, uint32_t parts)
{
    const ImageFile image{BitmapForUpdate(record, parts), TextsOf(record),
                          parts & ImagePart::kComment ? DescriptionOf(record) : Description{}};
    OpenedFile file{path, OpenedFile::Purpose::Update};
    file.Rewrite(UpdateImageFile(file.Contents(), image, parts));
}

} // namespace

WORD WINAPI FIO_CreateImageFile(LPCSTR file, FIO_ImageRecord* record, DWORD, BOOL plain, WORD compress, int quality)
{
    if (!file || !record)
        return kBadArgument;
    const WORD result = Guarded([&] {
        const auto create = EqualsIgnoreCase(ExtensionOf(file), ".tif") ? CreateTiff : CreateForeign;
        create(file, *record, {plain != FALSE, compress, quality});
    });
    Guarded([&] { ApplyAutomaticReduction(record->hHeader, record->hBits); });
    return result;
}

WORD WINAPI FIO_UpdateImageFile(LPCSTR file, const FIO_ImageRecord* record, DWORD parts)
{
    return record ? Guarded([&] { Update(file, *record, parts); }) : kBadArgument;
}

} // namespace omvi
