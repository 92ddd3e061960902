#include "WyImage.h"

#include "Platform/LocalTime.h"

#include <algorithm>

namespace omvi
{
namespace
{

HRESULT CopyOut(ByteView bytes, BYTE* buffer, DWORD size)
{
    if (!buffer || size < bytes.size())
        return E_INVALIDARG;
    std::ranges::copy(bytes, reinterpret_cast<std::byte*>(buffer));
    return S_OK;
}

HRESULT CopyOut(ByteView bytes, _variant_t& out)
{
    return ComBoundary([&] {
        _variant_t array = ToVariant(bytes);
        std::swap<VARIANT>(out, array);
        return S_OK;
    });
}

} // namespace

CWyImage::CWyImage() : m_texts{.regio = "  ", .type = "??"}
{
    m_acquired = LocalNow();
}

CWyImage::CWyImage(DWORD width, DWORD height, WORD bitCount) : m_shape{width, height, bitCount}
{
    m_acquired = LocalNow();
    CreatePixelMap();
    CreateGreyPalette();
}

CWyImage::CWyImage(const CWyImage& other) : CWyImage{}
{
    *this = other;
}

CWyImage::~CWyImage() = default;

CWyImage& CWyImage::operator=(const CWyImage& other)
try
{
    m_shape = other.m_shape;
    m_pixels = other.m_pixels;
    m_palette = other.m_palette;
    m_xPelsPerMeter = other.m_xPelsPerMeter;
    m_yPelsPerMeter = other.m_yPelsPerMeter;
    m_acquired = other.m_acquired;
    m_texts = other.m_texts;
    return *this;
}
catch (const std::bad_alloc&)
{
    Clear();
    return *this;
}

bool CWyImage::operator==(const CWyImage& other) const
{
    return m_shape == other.m_shape && AsText(Pixels()) == AsText(other.Pixels());
}

void CWyImage::Clear()
{
    m_shape = {};
    m_xPelsPerMeter = m_yPelsPerMeter = 0;
    m_texts = {};
    ClearPixelMap();
    ClearPalette();
}

void CWyImage::SetBitCount(WORD bitCount)
{
    if (bitCount == GetBitCount())
        return;
    ClearPixelMap();
    if (bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32)
    {
        m_shape.bitCount = bitCount;
        CreateGreyPalette();
    }
}

HRESULT CWyImage::CreatePixelMap()
{
    ClearPixelMap();
    if (m_shape.PixelBytes() > MAXLONG)
        return E_OUTOFMEMORY;
    return ComBoundary([this] {
        m_pixels.emplace(GetPixelMapSizeBytes());
        return S_OK;
    });
}

ByteView CWyImage::Pixels() const
{
    if (!m_pixels || m_pixels->size() < m_shape.PixelBytes())
        return {};
    return AsBytes(*m_pixels).first(GetPixelMapSizeBytes());
}

HRESULT CWyImage::GetPixelMap(BYTE* buffer, DWORD size) const
{
    if (!buffer || size < m_shape.PixelBytes())
        return E_INVALIDARG;
    return Pixels().size() == m_shape.PixelBytes() ? CopyOut(Pixels(), buffer, size) : E_FAIL;
}

HRESULT CWyImage::GetPixelMap(_variant_t& out) const
{
    return Pixels().size() == m_shape.PixelBytes() ? CopyOut(Pixels(), out) : E_FAIL;
}

HRESULT CWyImage::SetPixelMap(const BYTE* source, DWORD size)
{
    if (!source || size != m_shape.PixelBytes())
        return E_INVALIDARG;
    if (!m_pixels || m_pixels->size() < size)
        return E_FAIL;
    std::copy_n(source, size, m_pixels->data());
    return S_OK;
}

DWORD CWyImage::GetPixelMapValue(DWORD index) const
{
    const ByteView pixels = Pixels();
    if (GetBitCount() == 8 && index < pixels.size())
        return std::to_integer<DWORD>(pixels[index]);
    if (GetBitCount() == 16 && index < pixels.size() / 2)
        return MAKEWORD(pixels[2 * index], pixels[2 * index + 1]);
    return 0;
}

HRESULT CWyImage::CreateGreyPalette()
{
    ClearPalette();
    if (GetBitCount() == 24 || GetBitCount() == 32)
        return S_OK;
    if (GetBitCount() != 8 && GetBitCount() != 16)
        return E_INVALIDARG;
    return ComBoundary([this] {
        m_palette.resize(GetPaletteEntries());
        for (size_t i = 0; i < m_palette.size(); ++i)
        {
            const auto grey = static_cast<BYTE>(i * 256 / m_palette.size());
            m_palette[i] = {grey, grey, grey, 0};
        }
        return S_OK;
    });
}

HRESULT CWyImage::GetPalette(BYTE* buffer, DWORD size) const
{
    return IsValidPalette() ? CopyOut(AsBytes(m_palette), buffer, size) : E_INVALIDARG;
}

HRESULT CWyImage::GetPalette(_variant_t& out) const
{
    out.Clear();
    if (GetBitCount() != 8 && GetBitCount() != 16)
        return E_INVALIDARG;
    return IsValidPalette() ? CopyOut(AsBytes(m_palette), out) : E_FAIL;
}

HRESULT CWyImage::GetPaletteEntry(DWORD index, RGBQUAD* out) const
{
    if (!out || index >= m_palette.size())
        return E_INVALIDARG;
    if (const RGBQUAD entry = m_palette[index]; entry.rgbRed || entry.rgbGreen || entry.rgbBlue)
        *out = entry;
    return S_OK;
}

} // namespace omvi
