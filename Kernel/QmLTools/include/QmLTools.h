#pragma once

// QmLTools.dll compresses and converts DIB handle pairs, and takes images from foreign files, the clipboard and TWAIN.

#include "ImagingResult.h"

#include <windows.h>

namespace omvi
{

inline constexpr WORD kQmLToolsVersion = 256;
inline constexpr WORD kCompressAsJpeg = 1;

/// The take types of an image that comes from outside.
inline constexpr char kUnknownGreyTakeType[] = "  X?";
inline constexpr char kUnknownColourTakeType[] = "  V?";

// Each int result is an `ImagingResult`. The caller frees a pair that it is given; after a failure both handles are
// null. An image that comes in is padded to multiples of 4, and is 8-bit grey with the take type "  X?" or has 24 bits
// and "  V?". `takeType` has room for 5 bytes.
extern "C"
{
    BOOL WINAPI LT_CheckVersion(WORD requested, WORD* mine);

    /// Compresses 8-bit grey or 24-bit rows in their stored order or, with `reverse`, last row first. `*stream` points
    /// into a locked global block, which the caller finds with `GlobalHandle`, unlocks and frees.
    int WINAPI LT_CompressImage(const BITMAPINFOHEADER* header, const BYTE* bits, WORD type, WORD quality,
                                BYTE** stream, int* length, BOOL reverse);

    /// Decodes a JPEG stream into the first rows of `bits`, in stream order. It may have fewer rows than `header`.
    int WINAPI LT_DecompressImage(HFILE file, LONG offset, LONG byteCount, const BITMAPINFOHEADER* header, BYTE* bits);

    /// Reads JPEG, TIFF, BMP, PCX, PICT, PGM, PPM, PSD and TGA. `*kind` is 1 for JPEG and 0 for the others.
    int WINAPI LT_ImportForeignImageFile(LPCSTR file, HGLOBAL* header, HGLOBAL* bits, LPSTR takeType, short* kind);

    /// Writes the format of the extension: ".jpg", ".bmp", ".pct", ".pcx", ".pgm", ".ppm", ".psd" or ".tga".
    int WINAPI LT_ExportForeignImageFile(LPCSTR file, const BITMAPINFOHEADER* header, const BYTE* bits, int compress,
                                         int quality);

    /// A new pair of 8 or 24 bits.
    int WINAPI LT_ConvertDIB(HGLOBAL header, HGLOBAL bits, HGLOBAL* newHeader, HGLOBAL* newBits, int targetBits,
                             BOOL grey);

    int WINAPI LT_ImportClipboardImage(LPSTR takeType, HGLOBAL* header, HGLOBAL* bits, HWND owner);

    /// Lets the user choose the source that `LT_TwainAcquire` uses.
    int WINAPI LT_TwainSelect(HWND owner);
    int WINAPI LT_TwainAcquire(LPSTR takeType, HGLOBAL* header, HGLOBAL* bits, HWND owner);
    BOOL WINAPI LT_TwainAvailable(HWND owner);
}

} // namespace omvi
