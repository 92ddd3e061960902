#include "QmUtil.h"

#include "PointSampling.h"

#include "Common/Dib/ColourQuantiser.h"
#include "Platform/Boundary.h"
#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "Platform/GlobalBlock.h"

#include <cstring>
#include <optional>

namespace omvi
{
namespace
{

struct ShrunkDib
{
    BITMAPINFOHEADER header;
    std::optional<Palette> palette;
    Bytes pixels;
};

bool FitsInto(int size, LONG sourceSize)
{
    return size >= 4 && size % 4 == 0 && size <= sourceSize;
}

bool IsReduced(const BITMAPINFOHEADER& source, int targetBits)
{
    return targetBits == 8 && (source.biBitCount == 16 || source.biBitCount == 24);
}

/// Replaces each sample by its entry in a table of 16-bit values.
template <class Sample>
Bytes LookedUp(ByteView pixels, ByteView tableBytes)
{
    const auto table = ByteReader{tableBytes}.ReadArray<uint16_t>(size_t{1} << 8 * sizeof(Sample));
    auto samples = ByteReader{pixels}.ReadArray<Sample>(pixels.size() / sizeof(Sample));
    for (Sample& sample : samples)
        sample = static_cast<Sample>(table[sample]);
    return ToBytes(AsBytes(samples));
}

/// A header block may hold fewer than 256 colours.
Palette StoredPalette(ByteView table)
{
    Palette palette;
    std::ranges::copy(table.first(std::min(table.size(), sizeof palette)),
                      std::as_writable_bytes(std::span{palette}).begin());
    return palette;
}

void ApplyOrCopyTable(ShrunkDib& bitmap, ByteView table, bool apply)
{
    bitmap.palette = apply ? kGreyPalette : StoredPalette(table);
    if (apply)
        bitmap.pixels = (bitmap.header.biBitCount == 8 ? LookedUp<uint8_t> : LookedUp<uint16_t>)(bitmap.pixels, table);
}

Bytes HighBytes(ByteView samples)
{
    Bytes high(samples.size() / 2);
    for (size_t index = 0; index < high.size(); ++index)
        high[index] = samples[2 * index + 1];
    return high;
}

void ReduceDepth(ShrunkDib& bitmap)
{
    QuantisedPixels reduced = bitmap.header.biBitCount == 16 ? QuantisedPixels{kGreyPalette, HighBytes(bitmap.pixels)}
                                                             : QuantiseColours(bitmap.pixels);
    bitmap.palette = reduced.palette;
    bitmap.pixels = std::move(reduced.indices);
    bitmap.header.biBitCount = 8;
    // These counted the source's table, which is gone.
    bitmap.header.biClrUsed = 0;
    bitmap.header.biClrImportant = 0;
}

/// Nothing for a size or depth that cannot be made.
std::optional<ShrunkDib> Shrunk(ByteView headerBlock, ByteView bits, int height, int width, int targetBits,
                                bool applyTable)
{
    BITMAPINFOHEADER source;
    std::memcpy(&source, ByteReader{headerBlock}.ReadBytes(sizeof source).data(), sizeof source);
    if (targetBits == 16 || source.biBitCount < 8 || !FitsInto(height, source.biHeight) ||
        !FitsInto(width, source.biWidth))
        return std::nullopt;

    const auto extent = [](LONG x, LONG y) { return util::Extent{static_cast<size_t>(x), static_cast<size_t>(y)}; };
    ShrunkDib bitmap{
        source, std::nullopt,
        SamplePixels(bits, source.biBitCount / 8, extent(source.biWidth, source.biHeight), extent(width, height))};
    if (source.biBitCount <= 16)
        ApplyOrCopyTable(bitmap, headerBlock.subspan(sizeof source), applyTable);
    if (IsReduced(source, targetBits))
        ReduceDepth(bitmap);
    if (targetBits == 8 && !bitmap.palette)
        bitmap.palette.emplace();

    bitmap.header.biWidth = width;
    bitmap.header.biHeight = height;
    bitmap.header.biSizeImage = static_cast<DWORD>(bitmap.pixels.size());
    return bitmap;
}

/// Whether the pixels would mean nothing without the new header.
bool NeedsNewHeader(HGLOBAL header, int targetBits)
{
    const LockedBlock<const BITMAPINFOHEADER> source{header};
    return !source.empty() && IsReduced(source.front(), targetBits);
}

Bytes HeaderBlockOf(const ShrunkDib& bitmap)
{
    ByteWriter block;
    block.WriteBytes(std::as_bytes(std::span{&bitmap.header, 1}));
    if (bitmap.palette)
        block.WriteBytes(AsBytes(*bitmap.palette));
    return block.Take();
}

/// Resizes a caller's block and fills it.
bool Refill(HGLOBAL& block, ByteView content)
{
    const HGLOBAL resized = block ? GlobalReAlloc(block, content.size(), GHND) : nullptr;
    if (!resized)
        return false;
    block = resized;
    const LockedBlock target{block};
    if (target.size() < content.size())
        return false;
    std::ranges::copy(content, target.begin());
    return true;
}

} // namespace

BOOL WINAPI CreateShrinkedDIB(HGLOBAL header, HGLOBAL bits, int height, int width, int targetBits, HGLOBAL* newHeader,
                              HGLOBAL* newBits, BOOL applyTable)
{
    const bool wantsHeader = newHeader && *newHeader;
    if (!newBits || !*newBits || (!wantsHeader && NeedsNewHeader(header, targetBits)))
        return FALSE;
    return ExportBoundary(false, [&] {
        const auto bitmap = Shrunk(LockedBlock{header}, LockedBlock{bits}, height, width, targetBits, applyTable);
        return bitmap && (!wantsHeader || Refill(*newHeader, HeaderBlockOf(*bitmap))) &&
               Refill(*newBits, bitmap->pixels);
    });
}

void WINAPI CopyPalette(const RGBQUAD* source, RGBQUAD* target, RGBQUAD* backup, int count)
{
    if (backup)
        std::copy_n(target, count, backup);
    std::copy_n(source, count, target);
}

HGLOBAL WINAPI CopyHandle(HGLOBAL block)
{
    const LockedBlock content{block};
    return content.empty() ? nullptr
                           : ExportBoundary(HGLOBAL{}, [&] { return GlobalBlock::CopyOf(content).Release(); });
}

} // namespace omvi
