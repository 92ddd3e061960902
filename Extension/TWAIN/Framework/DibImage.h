#pragma once

#include "Common/Dib/DibPair.h"

#include <string>

namespace omvi
{

/// Owns a packed DIB: header, colour table and rows in one global block. The table of a 16-bit image is its lookup
/// table of 65536 words.
class CDibImage
{
public:
    /// Nothing for a header that describes no uncompressed image or a block that is too small for it. Throws
    /// `std::bad_alloc`.
    static std::optional<CDibImage> FromHandles(DibPair pair);

    /// The receiver owns the memory.
    [[nodiscard]] HGLOBAL Detach() && { return m_block.Release(); }

    uint32_t Width() const { return m_header.biWidth; }
    uint32_t Height() const { return std::abs(m_header.biHeight); }
    uint16_t BitsPerPixel() const { return m_header.biBitCount; }
    double GetXDpi() const;
    double GetYDpi() const;
    bool IsGrayPalette() const;

    /// Copies a row, counted from the top, without its padding and with red first.
    void CopyRow(uint32_t row, std::span<std::byte> destination) const;

    bool SaveBMP(const std::string& path) const;

private:
    CDibImage(const BITMAPINFOHEADER& header, GlobalBlock block) : m_header{header}, m_block{std::move(block)} {}

    BITMAPINFOHEADER m_header;
    GlobalBlock m_block;
};

constexpr uint64_t RowBytes(uint64_t width, uint16_t bitsPerPixel)
{
    return (width * bitsPerPixel + 7) / 8;
}

} // namespace omvi
