#include "Drivers/OmbrikUSB/DefectSearch.h"
#include "Drivers/OmbrikUSB/FlatField.h"
#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "Tests/Support/Fuzzing.h"

#include <algorithm>
#include <cstdlib>

// A stack of flat fields of any size that the sensor claims, as a calibration tool passes it in, and defect lists as a
// calibration file or the tool gives them. The input starts with the pixel size and the frame count (one byte), width
// and height (two each), and a count of list entries with the entries; the rest of it is repeated into the frames.

namespace omvi
{
namespace
{

using ombrik::AddDefectsFromImage;
using ombrik::AnalyzeFlatField;
using ombrik::FlatFieldAnalysis;
using ombrik::kMaxLineDefects;
using ombrik::MeanOfStack;

/// Frames of each shape that a sensor can claim, from 65535 by 1 to 1 by 65535, but no larger than the input warrants,
/// so that most inputs take a millisecond and a search that does more than a few passes over its frames runs into the
/// fuzzer's time limit.
constexpr size_t kMaxFramePixels = size_t{1} << 16;
constexpr size_t kPixelsPerInputByte = 16;
constexpr size_t kMaxFrames = 4;

struct Stack
{
    int32_t width = 0;
    int32_t height = 0;
    size_t frames = 0;
    Bytes bytes;
    DefectLists listed;

    size_t FrameSize() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
};

Stack ReadStack(ByteView input, size_t pixelSize)
{
    const size_t maxPixels = std::clamp(input.size() * kPixelsPerInputByte, kMaxFramePixels / 16, kMaxFramePixels);
    ByteReader reader{input};
    Stack stack;
    stack.frames = (reader.Read<uint8_t>() >> 1) % kMaxFrames + 1;
    stack.width = static_cast<int32_t>(std::clamp<size_t>(reader.Read<uint16_t>(), 1, maxPixels));
    const size_t maxHeight = maxPixels / static_cast<size_t>(stack.width);
    stack.height = static_cast<int32_t>(std::clamp<size_t>(reader.Read<uint16_t>(), 1, maxHeight));

    std::vector<int32_t>* lists[] = {&stack.listed.pixelDefects, &stack.listed.rowDefects, &stack.listed.columnDefects};
    const auto entries = reader.Read<uint8_t>();
    for (size_t i = 0; i < entries; ++i)
        lists[i % std::size(lists)]->push_back(reader.Read<int32_t>());

    // The pattern once, and then what is there already, doubled.
    const ByteView pattern = reader.ReadBytes(reader.Remaining());
    Bytes& bytes = stack.bytes;
    bytes.resize(stack.FrameSize() * stack.frames * pixelSize);
    std::ranges::copy(pattern.first(std::min(pattern.size(), bytes.size())), bytes.begin());
    for (size_t filled = pattern.size(); filled != 0 && filled < bytes.size(); filled *= 2)
        std::copy_n(bytes.begin(), std::min(filled, bytes.size() - filled),
                    bytes.begin() + static_cast<ptrdiff_t>(filled));
    return stack;
}

bool IsSortedAndUnique(const std::vector<int32_t>& list)
{
    return std::ranges::adjacent_find(list, std::greater_equal{}) == list.end();
}

bool AllBelow(const std::vector<int32_t>& list, int64_t end)
{
    return std::ranges::all_of(list, [&](int32_t entry) { return entry >= 0 && entry < end; });
}

/// The pixels that the line lists cover.
class ListedLines
{
public:
    ListedLines(const DefectLists& defects, int32_t width, int32_t height)
        : m_columns(static_cast<size_t>(width)), m_rows(static_cast<size_t>(height))
    {
        Mark(m_columns, defects.columnDefects);
        Mark(m_rows, defects.rowDefects);
    }

    bool Cover(size_t index) const { return m_columns[index % m_columns.size()] || m_rows[index / m_columns.size()]; }

private:
    static void Mark(std::vector<bool>& lines, const std::vector<int32_t>& list)
    {
        for (const int32_t line : list)
            if (line >= 0 && static_cast<size_t>(line) < lines.size())
                lines[static_cast<size_t>(line)] = true;
    }

    std::vector<bool> m_columns;
    std::vector<bool> m_rows;
};

/// The analysis lists each column, row and pixel once, inside the frame, with no pixel on a listed line.
void CheckAnalysis(const FlatFieldAnalysis& analysis, int32_t width, int32_t height)
{
    const DefectLists& defects = analysis.defects;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (analysis.gains.size() != count || std::ranges::any_of(analysis.gains, [](float gain) { return gain < 0; }))
        std::abort();
    if (defects.columnDefects.size() > kMaxLineDefects || !IsSortedAndUnique(defects.columnDefects) ||
        !AllBelow(defects.columnDefects, width))
        std::abort();
    if (defects.rowDefects.size() > kMaxLineDefects || !IsSortedAndUnique(defects.rowDefects) ||
        !AllBelow(defects.rowDefects, height))
        std::abort();
    if (defects.pixelDefects.size() >= 4096 || !IsSortedAndUnique(defects.pixelDefects) ||
        !AllBelow(defects.pixelDefects, static_cast<int64_t>(count)))
        std::abort();
    const ListedLines lines{defects, width, height};
    for (const int32_t index : defects.pixelDefects)
        if (lines.Cover(static_cast<size_t>(index)))
            std::abort();
}

/// The order of the pixel list, in which entries outside the frame come last.
uint32_t AsUnsigned(int32_t index)
{
    return static_cast<uint32_t>(index);
}

/// Unless its list is full, the update lists every pixel of value 0 that no listed line covers, but for those in the
/// window that it spares near the upper right corner.
template <class Pixel>
void CheckUpdate(std::span<const Pixel> frame, int32_t width, int32_t height, const DefectLists& defects)
{
    constexpr size_t kMaxListedPixels = 4096;
    if (defects.columnDefects.size() > kMaxLineDefects || defects.rowDefects.size() > kMaxLineDefects ||
        defects.pixelDefects.size() > kMaxListedPixels)
        std::abort();
    if (!std::ranges::is_sorted(defects.pixelDefects, {}, AsUnsigned))
        std::abort();
    if (defects.pixelDefects.size() == kMaxListedPixels)
        return;
    const ListedLines lines{defects, width, height};
    for (size_t i = 0; i < frame.size(); ++i)
    {
        const auto x = static_cast<int32_t>(i % static_cast<size_t>(width));
        const auto y = static_cast<int32_t>(i / static_cast<size_t>(width));
        const bool isSpared = y >= 9 && y <= 25 && x >= width - 25 && x <= width - 10;
        if (frame[i] == 0 && !isSpared && !lines.Cover(i) &&
            !std::ranges::binary_search(defects.pixelDefects, static_cast<uint32_t>(i), {}, AsUnsigned))
            std::abort();
    }
}

template <class Pixel>
void Analyze(const Stack& stack)
{
    std::vector<Pixel> pixels(stack.bytes.size() / sizeof(Pixel));
    std::ranges::copy(stack.bytes, reinterpret_cast<std::byte*>(pixels.data()));
    const size_t frameSize = stack.FrameSize();

    const std::vector<Pixel> mean = MeanOfStack<Pixel>(pixels, frameSize);
    if (mean.size() != frameSize)
        std::abort();
    // Each mean lies between the least and the greatest of its pixels.
    std::vector<Pixel> least{pixels.begin(), pixels.begin() + static_cast<ptrdiff_t>(frameSize)};
    std::vector<Pixel> greatest = least;
    for (size_t i = frameSize; i < pixels.size(); ++i)
    {
        least[i % frameSize] = std::min(least[i % frameSize], pixels[i]);
        greatest[i % frameSize] = std::max(greatest[i % frameSize], pixels[i]);
    }
    for (size_t i = 0; i < frameSize; ++i)
        if (mean[i] < least[i] || mean[i] > greatest[i])
            std::abort();

    FlatFieldAnalysis analysis = AnalyzeFlatField(mean, stack.width, stack.height);
    CheckAnalysis(analysis, stack.width, stack.height);

    // A later exposure updates the lists, which may also have come from a file.
    DefectLists defects = std::move(analysis.defects);
    defects.pixelDefects.insert(defects.pixelDefects.end(), stack.listed.pixelDefects.begin(),
                                stack.listed.pixelDefects.end());
    defects.rowDefects.insert(defects.rowDefects.end(), stack.listed.rowDefects.begin(), stack.listed.rowDefects.end());
    defects.columnDefects.insert(defects.columnDefects.end(), stack.listed.columnDefects.begin(),
                                 stack.listed.columnDefects.end());
    std::vector<Pixel> update{pixels.begin(), pixels.begin() + static_cast<ptrdiff_t>(frameSize)};
    AddDefectsFromImage<Pixel>({update.data(), stack.width, stack.height}, defects);
    CheckUpdate<Pixel>(std::span{pixels}.first(frameSize), stack.width, stack.height, defects);
}

/// A gray field of 1000 with rectangles of other values, as the unit test paints them.
struct Field
{
    int32_t width;
    int32_t height;
    std::vector<uint16_t> pixels = std::vector<uint16_t>(static_cast<size_t>(width * height), 1000);

    Field& Paint(int32_t left, int32_t top, int32_t columns, int32_t rows, uint16_t value = 0)
    {
        for (int32_t y = top; y < top + rows; ++y)
            std::fill_n(pixels.begin() + y * width + left, columns, value);
        return *this;
    }

    /// In 8 bits, the field is 125 gray.
    Bytes Input(size_t pixelSize = 2, uint8_t frames = 1, const std::vector<int32_t>& listed = {}) const
    {
        ByteWriter writer;
        writer.Write<uint8_t>(static_cast<uint8_t>((frames - 1) << 1 | (pixelSize == 2 ? 1 : 0)));
        writer.Write<uint16_t>(static_cast<uint16_t>(width));
        writer.Write<uint16_t>(static_cast<uint16_t>(height));
        writer.Write<uint8_t>(static_cast<uint8_t>(listed.size()));
        writer.WriteArray<int32_t>(listed);
        for (uint8_t frame = 0; frame < frames; ++frame)
            for (const uint16_t pixel : pixels)
                pixelSize == 2 ? writer.Write<uint16_t>(pixel) : writer.Write<uint8_t>(static_cast<uint8_t>(pixel / 8));
        return writer.Take();
    }
};

} // namespace

/// A stack of up to four frames of 65,536 pixels, searched several times, takes a tenth of a second and 2 MB.
FuzzLimits FuzzInputLimits()
{
    return {.seconds = 1, .heapBytes = size_t{8} << 20};
}

std::vector<Bytes> FuzzSeeds()
{
    return {
        Field{1, 1}.Input(),
        Field{3, 3}.Paint(0, 0, 1, 3).Input(),
        Field{100, 80}.Paint(5, 30, 1, 9).Paint(40, 2, 11, 1).Paint(9, 50, 1, 8).Input(),
        Field{60, 60}.Paint(35, 9, 16, 17).Paint(34, 9, 1, 1).Paint(50, 26, 1, 1).Input(),
        Field{50, 50}.Paint(0, 20, 50, 9).Input(2, 3, {-1, 50, 2500, 7, 7, 7, 2499}),
        Field{1100, 1}.Input(),
        Field{32, 24}.Paint(3, 0, 1, 24).Paint(10, 10, 2, 2, 1300).Input(1),
    };
}

void Fuzz(ByteView input)
try
{
    const bool isWide = input.empty() || (std::to_integer<uint8_t>(input[0]) & 1) != 0;
    if (isWide)
        Analyze<uint16_t>(ReadStack(input, sizeof(uint16_t)));
    else
        Analyze<uint8_t>(ReadStack(input, sizeof(uint8_t)));
}
catch (const TruncatedInput&)
{
}

} // namespace omvi
