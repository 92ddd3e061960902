#include "WyImaging.h"

#include "Common/Dib/Bitmap.h"
#include "Platform/Handle.h"

namespace omvi
{
namespace
{

HRESULT WriteColours(BYTE* target, size_t stride, const CWyImage& image)
{
    if (!target || !image.IsValidPalette())
        return E_INVALIDARG;
    DWORD index = 0;
    for (DWORD row = 0; row < image.GetHeight(); ++row)
    {
        BYTE* pixel = target + row * stride;
        for (DWORD column = 0; column < image.GetWidth(); ++column, pixel += 3)
        {
            // A black entry leaves what is there.
            RGBQUAD colour{.rgbBlue = pixel[2], .rgbGreen = pixel[1], .rgbRed = pixel[0]};
            image.GetPaletteEntry(image.GetPixelMapValue(index++), &colour);
            pixel[0] = colour.rgbRed;
            pixel[1] = colour.rgbGreen;
            pixel[2] = colour.rgbBlue;
        }
    }
    return S_OK;
}

} // namespace

HRESULT CWyImageDisplay::CreateHBitmap(HBITMAP* out, const CWyImage& image)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (image.Pixels().empty())
        return E_INVALIDARG;
    if (image.GetBitCount() != 8 && image.GetBitCount() != 16)
        return E_NOTIMPL;

    const BITMAPINFO format{
        {sizeof(BITMAPINFOHEADER), static_cast<LONG>(image.GetWidth()), static_cast<LONG>(image.GetHeight()), 1, 24}};
    void* bits = nullptr;
    BitmapHandle bitmap{CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0)};
    if (!bitmap)
        return E_FAIL;
    const size_t paddedRow = RoundUpTo4(size_t{3} * image.GetWidth());
    const HRESULT result = WriteColours(static_cast<BYTE*>(bits), paddedRow, image);
    if (SUCCEEDED(result))
        *out = bitmap.Release();
    return result;
}

HRESULT CWyImageDisplay::Create24BitPixelMapFrom8Bit(BYTE* target, const CWyImage& image)
{
    return WriteColours(target, size_t{3} * image.GetWidth(), image);
}

HRESULT CWyImageDisplay::Create24BitPixelMapFrom16Bit(BYTE* target, const CWyImage& image)
{
    return Create24BitPixelMapFrom8Bit(target, image);
}

} // namespace omvi
