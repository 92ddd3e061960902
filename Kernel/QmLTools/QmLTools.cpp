#include "QmLTools.h"

#include "Codecs/Conversion.h"
#include "Codecs/ImagingFailure.h"
#include "Common/Dib/DibPair.h"
#include "ForeignFiles.h"
#include "Platform/File.h"
#include "TwainSession.h"
#include "WindowsCodecs.h"

#include <cstring>

namespace omvi
{
namespace
{

using namespace ImagingResult;

/// Runs the body of an export and turns what it throws into its result: `otherwise` for what brings no code along.
template <class Body>
int Guarded(int otherwise, Body&& body) noexcept
try
{
    body();
    return kSuccess;
}
catch (const ImagingFailure& failure)
{
    return failure.code;
}
catch (...)
{
    return otherwise;
}

/// The places in which the caller expects a DIB handle pair.
class PairOutput
{
public:
    PairOutput(HGLOBAL* header, HGLOBAL* bits) : m_header{header}, m_bits{bits}
    {
        for (HGLOBAL* handle : {header, bits})
            if (handle)
                *handle = nullptr;
        Expect(header && bits, kInvalidArgument);
    }

    void Set(const Bitmap& bitmap) const
    {
        DibPair pair = DibPair::Of(bitmap);
        *m_header = pair.header.Release();
        *m_bits = pair.bits.Release();
    }

private:
    HGLOBAL* m_header;
    HGLOBAL* m_bits;
};

/// Hands the image that `load` gives to the caller, normalised.
template <class Load>
int Import(LPSTR takeType, HGLOBAL* header, HGLOBAL* bits, Load&& load)
{
    return Guarded(kFailure, [&] {
        const PairOutput output{header, bits};
        Expect(takeType, kInvalidArgument);
        const Bitmap bitmap = Normalise(load());
        output.Set(bitmap);
        std::strcpy(takeType, bitmap.depth == 8 ? kUnknownGreyTakeType : kUnknownColourTakeType);
    });
}

Bitmap JpegShapeOf(const BITMAPINFOHEADER* header)
{
    const std::optional<Bitmap> shape = header ? ShapeOf(*header) : std::nullopt;
    Expect(shape && shape->depth != 16, kInvalidArgument);
    return *shape;
}

Bytes ReadRange(HANDLE file, LONG offset, LONG byteCount)
{
    LARGE_INTEGER size;
    Expect(GetFileSizeEx(file, &size) && SetFilePointerEx(file, {.QuadPart = offset}, nullptr, FILE_BEGIN),
           kSeekFailed);
    Expect(byteCount <= size.QuadPart - offset);
    Bytes bytes(static_cast<size_t>(byteCount));
    DWORD read = 0;
    Expect(ReadFile(file, bytes.data(), static_cast<DWORD>(byteCount), &read, nullptr) && read == bytes.size());
    return bytes;
}

/// Windows makes this format from any other bitmap on the clipboard.
Bytes ClipboardDib(HWND owner)
{
    Expect(IsClipboardFormatAvailable(CF_DIB), kClipboardEmpty);
    Expect(OpenClipboard(owner), kOpenFailed);
    const ScopeExit close{[] { CloseClipboard(); }};
    return ToBytes(LockedBlock<>{GetClipboardData(CF_DIB)});
}

} // namespace

BOOL WINAPI LT_CheckVersion(WORD requested, WORD* mine)
{
    if (mine)
        *mine = kQmLToolsVersion;
    return requested == kQmLToolsVersion;
}

int WINAPI LT_CompressImage(const BITMAPINFOHEADER* header, const BYTE* bits, WORD type, WORD quality, BYTE** stream,
                            int* length, BOOL reverse)
{
    return Guarded(kOutOfMemory, [&] {
        Expect(type == kCompressAsJpeg && bits && stream && length, kInvalidArgument);
        Bitmap bitmap = JpegShapeOf(header);
        CopyRows(bits, bitmap);
        // An encoder starts with the top row, which is a DIB's last.
        if (!reverse)
            FlipRows(bitmap);
        const Bytes jpeg = EncodeJpeg(bitmap, quality);
        *stream = static_cast<BYTE*>(GlobalLock(GlobalBlock::CopyOf(jpeg).Release()));
        *length = static_cast<int>(jpeg.size());
    });
}

int WINAPI LT_DecompressImage(HFILE file, LONG offset, LONG byteCount, const BITMAPINFOHEADER* header, BYTE* bits)
{
    return Guarded(kOutOfMemory, [&] {
        Expect(file != 0 && byteCount > 0 && bits, kInvalidArgument);
        const Bitmap shape = JpegShapeOf(header);
        const Bitmap decoded = DecodeJpegOfShape(ReadRange(LongToHandle(file), offset, byteCount), shape);
        for (uint32_t y = 0; y < decoded.height; ++y)
            std::memcpy(bits + y * decoded.RowSize(), decoded.Row(y).data(), decoded.RowSize());
    });
}

int WINAPI LT_ImportForeignImageFile(LPCSTR file, HGLOBAL* header, HGLOBAL* bits, LPSTR takeType, short* kind)
{
    return Import(takeType, header, bits, [&] {
        Expect(file && kind, kInvalidArgument);
        const Bytes contents = ReadWholeFile(file);
        *kind = IsJpeg(contents) ? 1 : 0;
        return DecodeForeignFile(contents);
    });
}

int WINAPI LT_ExportForeignImageFile(LPCSTR file, const BITMAPINFOHEADER* header, const BYTE* bits, int, int quality)
{
    return Guarded(kWriteFailed, [&] {
        Expect(file && header && bits, kInvalidArgument);
        const Encoder encode = EncoderFor(file);
        std::optional<Bitmap> bitmap = ToBitmap(*header, bits);
        Expect(bitmap.has_value(), kOutOfMemory);
        ApplyLookupTable(*bitmap);
        ReplaceWholeFile(file, encode(*bitmap, quality));
    });
}

int WINAPI LT_ConvertDIB(HGLOBAL header, HGLOBAL bits, HGLOBAL* newHeader, HGLOBAL* newBits, int targetBits, BOOL grey)
{
    return Guarded(kOutOfMemory, [&] {
        const PairOutput output{newHeader, newBits};
        Expect(header && bits && (targetBits == 8 || targetBits == 24), kInvalidArgument);
        Expect(!LockedBlock<>{header}.empty() && !LockedBlock<>{bits}.empty(), kOutOfMemory);
        std::optional<Bitmap> bitmap = ToBitmap(header, bits);
        Expect(bitmap.has_value(), kInvalidArgument);
        if (grey)
            bitmap = ToGrey(std::move(*bitmap));
        output.Set(targetBits == 8 ? To8Bits(std::move(*bitmap)) : To24Bits(std::move(*bitmap)));
    });
}

int WINAPI LT_ImportClipboardImage(LPSTR takeType, HGLOBAL* header, HGLOBAL* bits, HWND owner)
{
    return Import(takeType, header, bits, [&] { return DecodePackedDib(ClipboardDib(owner)); });
}

int WINAPI LT_TwainSelect(HWND owner)
{
    return Guarded(kUnexpected, [&] { Expect(TwainSession{owner}.SelectSource(), kTwainCancelled); });
}

int WINAPI LT_TwainAcquire(LPSTR takeType, HGLOBAL* header, HGLOBAL* bits, HWND owner)
{
    return Import(takeType, header, bits, [&] {
        const GlobalBlock dib = TwainSession{owner}.Acquire();
        return DecodePackedDib(dib.Lock());
    });
}

BOOL WINAPI LT_TwainAvailable(HWND owner)
{
    return Guarded(kUnexpected, [&] { Expect(TwainSession{owner}.HasSource(), kTwainNoSource); }) == kSuccess;
}

} // namespace omvi
