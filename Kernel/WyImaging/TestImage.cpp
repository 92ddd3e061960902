#include "WyImage.h"

#include <algorithm>
#include <array>

namespace omvi
{
namespace
{

/// The bytes of one pixel of the test pattern; as many count as the depth has.
std::array<BYTE, 3> TestPixel(DWORD column, DWORD row, DWORD height, WORD bitCount)
{
    const auto ramp = [height](double range, DWORD position) {
        return static_cast<uint64_t>(range / height * position);
    };
    if (bitCount == 8)
        return {LOBYTE(row)};
    if (bitCount == 16)
        return {LOBYTE(ramp(65536, row)), HIBYTE(ramp(65536, row))};
    return {LOBYTE(ramp(256, column)), LOBYTE(ramp(256, row)), LOBYTE(ramp(256, row))};
}

} // namespace

HRESULT CWyImage::CreateTestImage(DWORD width, DWORD height, WORD bitCount)
{
    if (width == 0 || height == 0 || width % 4 != 0 || height % 4 != 0)
        return E_INVALIDARG;
    if (bitCount == 32)
        return E_NOTIMPL;
    if (bitCount != 8 && bitCount != 16 && bitCount != 24)
        return E_INVALIDARG;

    Clear();
    m_shape = {width, height, bitCount};
    if (FAILED(CreatePixelMap()) || FAILED(CreateGreyPalette()))
    {
        Clear();
        return E_OUTOFMEMORY;
    }
    BYTE* next = GetPixelMap();
    for (DWORD row = 0; row < height; ++row)
        for (DWORD column = 0; column < width; ++column)
            next = std::copy_n(TestPixel(column, row, height, bitCount).data(), bitCount / 8, next);
    return S_OK;
}

} // namespace omvi
