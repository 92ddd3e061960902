#include "WyImage.h"

#include "Platform/GlobalBlock.h"

namespace omvi
{
namespace
{

bool IsTakeFormat(const BITMAPINFOHEADER& header)
{
    const auto isTakeSize = [](LONG size) { return size >= 0 && size % 4 == 0; };
    return isTakeSize(header.biWidth) && isTakeSize(header.biHeight) &&
           (header.biBitCount == 8 || header.biBitCount == 16 || header.biBitCount == 24);
}

} // namespace

HRESULT CWyImage::ConvertFromTake(const tagTAKE* take)
{
    if (!take)
        return E_INVALIDARG;
    const HRESULT result = TakePixels(*take);
    if (SUCCEEDED(result))
        TakeTexts(*take);
    return result;
}

HRESULT CWyImage::TakePixels(const tagTAKE& take)
{
    const LockedBlock<const BITMAPINFOHEADER> headers{take.hHeader};
    if (!headers.data())
        return E_POINTER;
    if (headers.empty() || !IsTakeFormat(headers.front()))
        return E_INVALIDARG;
    const BITMAPINFOHEADER& header = headers.front();
    const Shape shape{static_cast<DWORD>(header.biWidth), static_cast<DWORD>(header.biHeight), header.biBitCount};

    const LockedBlock<const BYTE> bits{take.hBits};
    if (!bits.data())
        return E_POINTER;
    if (bits.size() < shape.PixelBytes())
        return E_INVALIDARG;

    SetBitCount(shape.bitCount);
    m_shape = shape;
    m_xPelsPerMeter = header.biXPelsPerMeter;
    m_yPelsPerMeter = header.biYPelsPerMeter;
    const HRESULT created = CreatePixelMap();
    return FAILED(created) ? created : SetPixelMap(bits.data(), GetPixelMapSizeBytes());
}

void CWyImage::TakeTexts(const tagTAKE& take)
{
    SetMake(FieldText(take.Make));
    SetHW(FieldText(take.HW));
    SetAutoCorr(FieldText(take.AutoCorr));
    SetXRayParam(FieldText(take.XRayParam));
    SetTitle(FieldText(take.Title));
    SetClassicTakeType(std::string{FieldText(take.ClassicTakeType)}.c_str());
    m_acquired = {.wYear = take.Year,
                  .wMonth = take.Month,
                  .wDay = take.Day,
                  .wHour = take.Hour,
                  .wMinute = take.Minute,
                  .wSecond = take.Second};

    const LockedBlock<const char> block{take.hComment};
    if (!block.data())
        return;
    SetComment(FieldText(block));
    if (const size_t extension = GetComment().size() + 1; extension < block.size())
        SetExtension(std::string{FieldText(block.subspan(extension))}.c_str());
}

} // namespace omvi
