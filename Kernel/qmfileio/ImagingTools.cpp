#include "ImagingTools.h"

#include "Format/FileIoFailure.h"
#include "Kernel/QmLTools/include/QmLTools.h"
#include "Platform/Library.h"
#include "Platform/Module.h"

namespace omvi
{
namespace
{

/// All six functions, or none.
struct Bindings
{
    Library library = Library::LoadFrom(ModuleFolder(ThisModule()) + "QmLTools.dll");
    decltype(LT_CheckVersion)* checkVersion;
    decltype(LT_ImportForeignImageFile)* importFile;
    decltype(LT_ExportForeignImageFile)* exportFile;
    decltype(LT_CompressImage)* compress;
    decltype(LT_DecompressImage)* decompress;
    decltype(LT_ConvertDIB)* convert;

    Bindings()
    {
        if (!(library.Bind(checkVersion, "LT_CheckVersion") && library.Bind(importFile, "LT_ImportForeignImageFile") &&
              library.Bind(exportFile, "LT_ExportForeignImageFile") && library.Bind(compress, "LT_CompressImage") &&
              library.Bind(decompress, "LT_DecompressImage") && library.Bind(convert, "LT_ConvertDIB")))
            library.Reset();
    }
};

const Bindings* FindTools()
{
    static const Bindings bindings;
    return bindings.library ? &bindings : nullptr;
}

const Bindings& Tools()
{
    const Bindings* tools = FindTools();
    if (!tools)
        throw FileIoFailure{FileIoError::kBadArgument};
    return *tools;
}

constexpr std::pair<int, uint16_t> kErrorOfResult[] = {
    {ImagingResult::kSuccess, FileIoError::kNone},
    {ImagingResult::kClipboardEmpty, FileIoError::kNone},
    {ImagingResult::kNothingToDo, FileIoError::kNone},
    {ImagingResult::kFailure, FileIoError::kReadFailed},
    {ImagingResult::kUnsupportedFormat, FileIoError::kReadFailed},
    {ImagingResult::kWriteFailed, FileIoError::kWriteFailed},
    {ImagingResult::kOpenFailed, FileIoError::kOpenFailed},
    {ImagingResult::kSeekFailed, FileIoError::kSeekFailed},
    {ImagingResult::kOutOfMemory, FileIoError::kOutOfMemory},
};

void CheckResult(int result)
{
    const auto* row = std::ranges::find(kErrorOfResult, result, &std::pair<int, uint16_t>::first);
    const uint16_t error = row == std::end(kErrorOfResult) ? FileIoError::kBadArgument : row->second;
    Require(error == FileIoError::kNone, error);
}

Bitmap ReadResult(const DibPair& pair)
{
    std::optional<Bitmap> bitmap = ToBitmap(pair.header.Get(), pair.bits.Get());
    Require(bitmap.has_value(), FileIoError::kBadArgument);
    return std::move(*bitmap);
}

} // namespace

bool ImagingToolsAreCompatible()
{
    const Bindings* tools = FindTools();
    return !tools || tools->checkVersion(kQmLToolsVersion, nullptr);
}

Bitmap ConvertTo24Bits(const Bitmap& bitmap)
{
    const DibPair source = DibPair::Of(bitmap);
    DibPair result;
    CheckResult(Tools().convert(source.header.Get(), source.bits.Get(), result.header.Receive(), result.bits.Receive(),
                                24, FALSE));
    return ReadResult(result);
}

Bytes CompressStrip(const Bitmap& bitmap, WORD type, int quality)
{
    const DibPair pair = DibPair::Of(bitmap);
    BYTE* stream = nullptr;
    int length = 0;
    CheckResult(Tools().compress(pair.header.Lock<BITMAPINFOHEADER>().data(), pair.bits.Lock<BYTE>().data(), type,
                                 static_cast<WORD>(std::clamp(quality, 0, 100)), &stream, &length, bitmap.depth == 24));
    const GlobalBlock block = GlobalBlock::Adopt(::GlobalHandle(stream));
    GlobalUnlock(block.Get());
    return ToBytes(block.Lock().first(static_cast<size_t>(length)));
}

void DecompressStrip(HANDLE file, JpegStrip strip, Bitmap& bitmap)
{
    const DibPair shape = DibPair::Of(bitmap);
    bitmap.bits.resize(bitmap.RowSize() * bitmap.height);
    CheckResult(Tools().decompress(HandleToLong(file), static_cast<LONG>(strip.offset), static_cast<LONG>(strip.length),
                                   shape.header.Lock<BITMAPINFOHEADER>().data(),
                                   reinterpret_cast<BYTE*>(bitmap.bits.data())));
    if (bitmap.depth == 24)
        FlipRows(bitmap);
}

DibPair ImportForeignFile(const char* path, char (&takeType)[5])
{
    DibPair pair;
    short kind = 0;
    CheckResult(Tools().importFile(path, pair.header.Receive(), pair.bits.Receive(), takeType, &kind));
    return pair;
}

void ExportForeignFile(const char* path, const Bitmap& bitmap, WORD compress, int quality)
{
    const DibPair pair = DibPair::Of(bitmap);
    CheckResult(Tools().exportFile(path, pair.header.Lock<BITMAPINFOHEADER>().data(), pair.bits.Lock<BYTE>().data(),
                                   compress, quality));
}

} // namespace omvi
