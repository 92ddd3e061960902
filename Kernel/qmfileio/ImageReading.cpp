#include "Guarded.h"
#include "ImageRecord.h"
#include "ImagingTools.h"
#include "Kernel/QmLTools/include/QmLTools.h"
#include "OpenedFile.h"
#include "Settings.h"

namespace omvi
{
namespace
{

/// The last step of every reader: up to here a failure leaves the record without handles.
void HandOver(DibPair pair, GlobalBlock description, FIO_ImageRecord& record)
{
    ApplyAutomaticReduction(pair.header.Get(), pair.bits.Get());
    record.hHeader = pair.header.Release();
    record.hBits = pair.bits.Release();
    record.hText = description.Release();
}

void HandOverBlocks(const OpenedFile& file, LoadedImage& image, uint32_t parts, FIO_ImageRecord& record)
{
    if (image.jpeg)
        DecompressStrip(file.Get(), *image.jpeg, image.bitmap);
    DibPair pair = parts & kBitmapParts ? DibPair::Of(image.bitmap) : DibPair{};
    GlobalBlock description = image.description.empty() ? GlobalBlock{} : GlobalBlock::CopyOf(image.description);
    HandOver(std::move(pair), std::move(description), record);
}

void Read(LPCSTR path, FIO_ImageRecord& record, uint32_t parts)
{
    const OpenedFile file{path, OpenedFile::Purpose::Read};
    LoadedImage image = ReadImageFile(file.Contents(), parts);
    HandOverBlocks(file, image, parts, record);
    SetTexts(record, image.texts, parts);
}

void ImportTiff(LPCSTR path, FIO_ImageRecord& record, uint32_t parts)
{
    const OpenedFile file{path, OpenedFile::Purpose::Import};
    LoadedImage image = ImportTiffFile(file.Contents(), parts);
    HandOverBlocks(file, image, parts, record);

    SetTexts(record, {}, ImagePart::kAll & ~ImagePart::kTakeType);
    SetTexts(record, image.texts, image.hasTrailer ? parts : parts & ~ImagePart::kTakeType);
    if (record.ClassicTakeType[0] == '\0')
        SetFieldText(record.ClassicTakeType, image.isColour ? kUnknownColourTakeType : kUnknownGreyTakeType);
}

void ImportForeign(LPCSTR path, FIO_ImageRecord& record)
{
    record = {};
    DibPair pair = ImportForeignFile(path, record.ClassicTakeType);
    HandOver(std::move(pair), GlobalBlock{kMinimumCommentSize}, record);
}

} // namespace

WORD WINAPI FIO_ReadImageFile(LPCSTR file, FIO_ImageRecord* record, DWORD parts)
{
    if (!record)
        return FileIoError::kBadArgument;
    record->hHeader = record->hBits = record->hText = nullptr;
    return Guarded([&] { Read(file, *record, parts); });
}

WORD WINAPI FIO_ImportImageFile(LPCSTR file, FIO_ImageRecord* record, DWORD parts)
{
    if (!record)
        return FileIoError::kBadArgument;
    record->hHeader = record->hBits = record->hText = nullptr;
    const WORD result = Guarded([&] { ImportTiff(file, *record, parts); });
    if (result == FileIoError::kNone || result == FileIoError::kOpenFailed)
        return result;
    return Guarded([&] { ImportForeign(file, *record); });
}

} // namespace omvi
