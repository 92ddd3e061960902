#pragma once

// WyImaging.dll: the image model, its files, and its hand-over to VANTIRO.

#include "WyImage.h"

namespace omvi
{

/// Raw image files. A load that fails leaves the image empty.
class WYIMAGING_API CWyFileIMG
{
public:
    static HRESULT Load(const char* path, CWyImage& image);

    /// Takes size and depth from the arguments instead of from the file's header, and skips the comment.
    static HRESULT Load(const char* path, DWORD width, DWORD height, WORD bitCount, CWyImage& image);

    /// For a file without a header, whose pixels fill it from `offset` to its end.
    static HRESULT Load(const char* path, DWORD width, DWORD height, WORD bitCount, CWyImage& image, int offset);

    /// E_FAIL, with the file untouched, for an image that the format cannot hold. A failing write throws `Win32Error`.
    static HRESULT Save(const char* path, const CWyImage& image);
};

/// Whatever the image file library can import.
class WYIMAGING_API CWyFileTIFF
{
public:
    static HRESULT Load(const std::string& path, CWyImage& image);

    /// E_NOTIMPL: image files are written by `CWyImageOEM`.
    static HRESULT Save(const std::string& path, const CWyImage& image);
};

class WYIMAGING_API CWyImageDisplay
{
public:
    /// A 24-bit DIB section of an 8- or 16-bit image, which the caller owns.
    static HRESULT CreateHBitmap(HBITMAP* out, const CWyImage& image);

    /// Writes red, green and blue of each pixel that is not black; `target` holds 3 bytes a pixel and starts zeroed.
    static HRESULT Create24BitPixelMapFrom8Bit(BYTE* target, const CWyImage& image);
    static HRESULT Create24BitPixelMapFrom16Bit(BYTE* target, const CWyImage& image);
};

/// For 16-bit images. Pixels of 0 are masked and stay 0.
class WYIMAGING_API CWyImageFilters
{
public:
    /// Stretches the brightest pixel to full scale.
    static HRESULT OptimizeContrast(CWyImage& image);
    static HRESULT Brightness(CWyImage& image, long delta);
};

/// The hand-over to an OEM caller.
class WYIMAGING_API CWyImageOEM
{
public:
    /// The old file is deleted even when the write then fails, so that no earlier image is taken for this one.
    static HRESULT TransferImageToFile(CWyImage& image, const std::string& pageName, const std::string& path);
};

/// The hand-over to VANTIRO's constancy test.
class WYIMAGING_API CWyImageQmConst
{
public:
    /// Writes the file and announces it to the test's window. The empty path is a file in the temporary folder.
    static HRESULT TransferToQmConst(CWyImage& image, const std::string& pageName, const std::string& path);
};

/// The hand-over into VANTIRO's exam.
class WYIMAGING_API CWyImagePM
{
public:
    /// Puts the image into a new window of the exam or, with `reuseWindow`, into the selected one if that is empty and
    /// of its kind. Without `exam` the open one is taken, or one is opened. `window` and `imageObject`, where given,
    /// receive references. A rectangle of zeros fits the window to the image. Automation errors throw `ComError`.
    static HRESULT CreateImage(const CWyImage& image, BOOL reuseWindow, IDispatch* exam, IDispatch** window,
                               IDispatch** imageObject, long left = 0, long top = 0, long width = 0, long height = 0);

protected:
    /// The least reduction, from 1 to 10, at which the image fits the area. Narrows the area to the reduced image.
    static int GetAutoZoom(RECT* area, long width, long height, long extraHeight);
};

} // namespace omvi
