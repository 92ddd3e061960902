#include "DibImage.h"

#include "Platform/ByteReader.h"
#include "Platform/File.h"

#include <cmath>

namespace omvi
{
namespace
{

constexpr WORD kBitmapFileType = 0x4D42; // "BM"

bool IsSound(const BITMAPINFOHEADER& header)
{
    constexpr WORD kDepths[] = {1, 4, 8, 16, 24, 32};
    return header.biWidth > 0 && header.biHeight != 0 && header.biHeight != LONG_MIN &&
           header.biCompression == BI_RGB && std::ranges::count(kDepths, header.biBitCount);
}

uint64_t TableBytes(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount == 16)
        return kLookupTableLength * sizeof(uint16_t);
    const uint64_t fullPalette = header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
    return (header.biClrUsed ? header.biClrUsed : fullPalette) * sizeof(RGBQUAD);
}

size_t RowsOffset(const BITMAPINFOHEADER& header)
{
    return static_cast<size_t>(sizeof header + TableBytes(header));
}

uint64_t Stride(const BITMAPINFOHEADER& header)
{
    return RoundUpTo4(RowBytes(header.biWidth, header.biBitCount));
}

/// Whole pels per metre cannot express the usual resolutions, so what is within a thousandth of one counts as it.
double DotsPerInch(LONG pelsPerMeter)
{
    const double exact = pelsPerMeter * 0.0254;
    const double usual = std::floor(exact / 50 + 0.5) * 50;
    return std::abs(exact - usual) < exact * 0.001 ? usual : exact;
}

} // namespace

std::optional<CDibImage> CDibImage::FromHandles(DibPair pair)
try
{
    const LockedBlock<> headerBlock = pair.header.Lock();
    const LockedBlock<> bitsBlock = pair.bits.Lock();
    ByteReader reader{headerBlock};
    BITMAPINFOHEADER header;
    std::ranges::copy(reader.ReadBytes(sizeof header), reinterpret_cast<std::byte*>(&header));
    if (!IsSound(header) || Stride(header) > bitsBlock.size())
        return std::nullopt;

    const ByteView table = reader.ReadBytes(TableBytes(header));
    const ByteView rows = ByteReader{bitsBlock}.ReadBytes(Stride(header) * std::abs(header.biHeight));
    header.biSize = sizeof header;
    header.biSizeImage = static_cast<DWORD>(rows.size());

    GlobalBlock block{sizeof header + table.size() + rows.size()};
    const LockedBlock<> packed = block.Lock();
    auto next = packed.begin();
    for (const ByteView piece : {AsBytes(std::span{&header, 1}), table, rows})
        next = std::ranges::copy(piece, next).out;
    return CDibImage{header, std::move(block)};
}
catch (const TruncatedInput&)
{
    return std::nullopt;
}

double CDibImage::GetXDpi() const
{
    return DotsPerInch(m_header.biXPelsPerMeter);
}

double CDibImage::GetYDpi() const
{
    return DotsPerInch(m_header.biYPelsPerMeter);
}

bool CDibImage::IsGrayPalette() const
{
    const LockedBlock<const PaletteEntry> block{m_block.Get()};
    return std::all_of(block.begin() + sizeof m_header / sizeof(PaletteEntry),
                       block.begin() + RowsOffset(m_header) / sizeof(PaletteEntry),
                       [](const PaletteEntry& entry) { return entry.IsGrey(); });
}

void CDibImage::CopyRow(uint32_t row, std::span<std::byte> destination) const
{
    const uint32_t storedRow = m_header.biHeight > 0 ? Height() - 1 - row : row;
    const auto offset = static_cast<size_t>(RowsOffset(m_header) + storedRow * Stride(m_header));
    const auto size = static_cast<size_t>(RowBytes(Width(), BitsPerPixel()));
    std::ranges::copy(m_block.Lock().subspan(offset, size), destination.begin());
    if (BitsPerPixel() == 24)
        SwapRedAndBlue(destination.first(size));
}

bool CDibImage::SaveBMP(const std::string& path) const
try
{
    const auto rowsOffset = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + RowsOffset(m_header));
    const BITMAPFILEHEADER fileHeader{
        .bfType = kBitmapFileType, .bfSize = rowsOffset + m_header.biSizeImage, .bfOffBits = rowsOffset};
    File file{path, GENERIC_WRITE, 0, CREATE_ALWAYS};
    file.Write(AsBytes(std::span{&fileHeader, 1}));
    file.Write(m_block.Lock().first(fileHeader.bfSize - sizeof fileHeader));
    file.Close();
    return true;
}
catch (const Win32Error&)
{
    return false;
}

} // namespace omvi
