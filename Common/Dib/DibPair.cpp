#include "Common/Dib/DibPair.h"

#include <cstring>

namespace omvi
{
namespace
{

size_t TableSize(uint16_t depth)
{
    return depth == 8 ? sizeof(Palette) : depth == 16 ? kLookupTableLength * sizeof(uint16_t) : 0;
}

void CopyTable(const BITMAPINFOHEADER& header, Bitmap& bitmap)
{
    const void* table = &header + 1;
    if (bitmap.depth == 8)
        std::copy_n(static_cast<const PaletteEntry*>(table), bitmap.palette.size(), bitmap.palette.begin());
    if (bitmap.depth == 16)
        std::copy_n(static_cast<const uint16_t*>(table), kLookupTableLength, std::back_inserter(bitmap.lookupTable));
}

/// Takes a top-down image for a bottom-up one: for work that leaves each row in its place.
std::optional<Bitmap> ShapeInAnyRowOrder(const BITMAPINFOHEADER& header)
{
    BITMAPINFOHEADER bottomUp = header;
    bottomUp.biHeight = static_cast<LONG>(std::llabs(header.biHeight));
    return ShapeOf(bottomUp);
}

/// Everything but the bits.
std::optional<Bitmap> ReadHeader(HGLOBAL header, decltype(&ShapeOf) shapeOf = ShapeOf)
{
    const LockedBlock<const BITMAPINFOHEADER> info{header};
    std::optional<Bitmap> bitmap = info.empty() ? std::nullopt : shapeOf(info[0]);
    if (!bitmap || GlobalSize(header) < sizeof(BITMAPINFOHEADER) + TableSize(bitmap->depth))
        return std::nullopt;
    CopyTable(info[0], *bitmap);
    return bitmap;
}

size_t DibSize(const Bitmap& bitmap)
{
    return DibStride(bitmap) * bitmap.height;
}

bool ReadRows(HGLOBAL bits, Bitmap& bitmap)
{
    const LockedBlock<const BYTE> rows{bits};
    if (rows.size() < DibSize(bitmap))
        return false;
    CopyRows(rows.data(), bitmap);
    return true;
}

void WriteTable(const Bitmap& bitmap, HGLOBAL header)
{
    const ByteView table = bitmap.depth == 8 ? AsBytes(bitmap.palette) : AsBytes(bitmap.lookupTable);
    const LockedBlock<> block{header};
    if (block.size() >= sizeof(BITMAPINFOHEADER) + table.size())
        std::ranges::copy(table, block.begin() + sizeof(BITMAPINFOHEADER));
}

void WriteRows(const Bitmap& bitmap, HGLOBAL bits)
{
    const LockedBlock<> rows{bits};
    for (uint32_t y = 0; y < bitmap.height; ++y)
        std::ranges::copy(bitmap.Row(y), rows.data() + (bitmap.height - 1 - y) * DibStride(bitmap));
}

} // namespace

DibPair DibPair::Of(const Bitmap& bitmap)
{
    DibPair pair{GlobalBlock{DibHeaderSize(bitmap.depth)}};
    pair.header.Lock<BITMAPINFOHEADER>()[0] = {.biSize = sizeof(BITMAPINFOHEADER),
                                               .biWidth = static_cast<LONG>(bitmap.width),
                                               .biHeight = static_cast<LONG>(bitmap.height),
                                               .biPlanes = 1,
                                               .biBitCount = bitmap.depth,
                                               .biCompression = BI_RGB,
                                               .biSizeImage = static_cast<DWORD>(DibSize(bitmap)),
                                               .biXPelsPerMeter = bitmap.xPelsPerMeter,
                                               .biYPelsPerMeter = bitmap.yPelsPerMeter};
    WriteTable(bitmap, pair.header.Get());

    if (!bitmap.bits.empty())
    {
        pair.bits = GlobalBlock{DibSize(bitmap)};
        WriteRows(bitmap, pair.bits.Get());
    }
    return pair;
}

size_t DibHeaderSize(uint16_t depth)
{
    return std::max(sizeof(BITMAPINFOHEADER) + TableSize(depth), sizeof(BITMAPINFO));
}

size_t DibStride(const Bitmap& bitmap)
{
    return static_cast<size_t>(RoundUpTo4(bitmap.RowSize()));
}

std::optional<Bitmap> ShapeOf(const BITMAPINFOHEADER& header)
{
    const WORD depth = header.biBitCount;
    const auto width = static_cast<uint32_t>(header.biWidth), height = static_cast<uint32_t>(header.biHeight);
    if ((depth != 8 && depth != 16 && depth != 24) || !PixelBytes(width, height, depth))
        return std::nullopt;
    return Bitmap{width, height, depth, header.biXPelsPerMeter, header.biYPelsPerMeter};
}

void CopyRows(const BYTE* dibBits, Bitmap& bitmap)
{
    bitmap.bits.resize(bitmap.RowSize() * bitmap.height);
    for (uint32_t row = 0; row < bitmap.height; ++row)
        std::memcpy(&bitmap.bits[row * bitmap.RowSize()], dibBits + row * DibStride(bitmap), bitmap.RowSize());
}

std::optional<Bitmap> ToBitmap(const BITMAPINFOHEADER& header, const BYTE* bits)
{
    std::optional<Bitmap> bitmap = ShapeOf(header);
    if (bitmap)
    {
        CopyTable(header, *bitmap);
        CopyRows(bits, *bitmap);
    }
    return bitmap;
}

std::optional<Bitmap> ToBitmap(HGLOBAL header, HGLOBAL bits)
{
    std::optional<Bitmap> bitmap = ReadHeader(header);
    if (!bitmap || !ReadRows(bits, *bitmap))
        return std::nullopt;
    return bitmap;
}

bool ReduceTo8Bits(HGLOBAL header, HGLOBAL bits)
{
    if (const LockedBlock<const BITMAPINFOHEADER> info{header}; !info.empty() && info[0].biBitCount != 16)
        return true;
    std::optional<Bitmap> bitmap = ReadHeader(header, ShapeInAnyRowOrder);
    if (!bitmap || (bits && !ReadRows(bits, *bitmap)))
        return false;
    ApplyLookupTable(*bitmap);
    if (bits)
        WriteRows(*bitmap, bits);
    {
        const LockedBlock<BITMAPINFOHEADER> info{header};
        info[0].biBitCount = 8;
        info[0].biClrUsed = info[0].biClrImportant = 0;
        info[0].biSizeImage = static_cast<DWORD>(DibSize(*bitmap));
    }
    WriteTable(*bitmap, header);
    // Without GMEM_MOVEABLE even a fixed block keeps its handle.
    GlobalReAlloc(header, DibHeaderSize(8), 0);
    if (bits)
        GlobalReAlloc(bits, DibSize(*bitmap), 0);
    return true;
}

} // namespace omvi
