#include "Drivers/OmbrikUSB/DefectSearch.h"

#include "Drivers/Common/Calibration/LineInterpolation.h"

namespace omvi::ombrik
{
namespace
{

constexpr size_t kMaxFoundPixels = 4095;
constexpr size_t kMaxListedPixels = 4096;

/// A line is judged by the pixels at one of its ends: this many are looked at, and this many of them must be bad.
constexpr int32_t kProbeLength = 49;
constexpr int32_t kProbeThreshold = 40;

/// A line is defective when more than one in this many of its pixels are.
constexpr int32_t kToleratedShare = 10;

struct Limits
{
    int low;
    int high;

    // A value on a limit counts against its line, but is no pixel defect.
    bool SpoilsLine(int value) const { return value <= low || value >= high; }
    bool SpoilsPixel(int value) const { return value < low || value > high; }
};

template <class Pixel>
Limits LimitsAround(Pixel mean)
{
    constexpr int kCeiling = sizeof(Pixel) == 1 ? 250 : 4080;
    return {2 * mean / 3, std::min(3 * mean / 2, kCeiling)};
}

bool Lists(const std::vector<int32_t>& list, int32_t entry)
{
    return std::ranges::find(list, entry) != list.end();
}

/// `valueAt(line, position)` gives the pixels.
template <class ValueAt>
std::vector<int32_t> FindBadLines(int32_t lineCount, int32_t length, const Limits& limits, ValueAt valueAt)
{
    std::vector<int32_t> found;
    for (int32_t line = 0; line < lineCount && found.size() < kMaxLineDefects; ++line)
    {
        const auto isBad = [&](int32_t position) {
            return position >= 0 && position < length && limits.SpoilsLine(valueAt(line, position));
        };
        if (!isBad(0) && !isBad(length - 1))
            continue;
        const int32_t first = isBad(0) ? 1 : length - kProbeLength;
        int32_t bad = 0;
        for (int32_t position = first; position < first + kProbeLength; ++position)
            bad += isBad(position);
        if (bad >= kProbeThreshold)
            found.push_back(line);
    }
    return found;
}

template <class Pixel>
std::vector<int32_t> FindBadColumns(PixelGrid<Pixel> image, const Limits& limits)
{
    return FindBadLines(image.width, image.height, limits, [&](int32_t x, int32_t y) { return image.At(x, y); });
}

template <class Pixel>
std::vector<int32_t> FindBadRows(PixelGrid<Pixel> image, const Limits& limits)
{
    return FindBadLines(image.height, image.width, limits, [&](int32_t y, int32_t x) { return image.At(x, y); });
}

/// Interpolates the listed lines, and replaces the pixel list by the bad pixels outside them.
template <class Pixel>
void CollectBadPixels(PixelGrid<Pixel> image, const Limits& limits, DefectLists& defects)
{
    InterpolateColumns(image, defects.columnDefects);
    InterpolateRows(image, defects.rowDefects);
    defects.pixelDefects.clear();
    for (size_t i = 0; i < image.Count() && defects.pixelDefects.size() < kMaxFoundPixels; ++i)
    {
        const auto index = static_cast<int32_t>(i);
        if (limits.SpoilsPixel(image.data[i]) && !Lists(defects.rowDefects, index / image.width) &&
            !Lists(defects.columnDefects, index % image.width))
            defects.pixelDefects.push_back(index);
    }
}

/// `lineOf(index)` gives a pixel's line, or -1 outside the image. True when a line was added.
template <class LineOf>
bool PromoteLines(int32_t lineCount, int32_t length, LineOf lineOf, std::vector<int32_t>& pixels,
                  std::vector<int32_t>& lines)
{
    std::vector<int32_t> counts(static_cast<size_t>(lineCount));
    for (const int32_t index : pixels)
        if (const int32_t line = lineOf(index); line >= 0)
            ++counts[static_cast<size_t>(line)];

    const size_t listedBefore = lines.size();
    for (int32_t line = 0; line < lineCount && lines.size() < kMaxLineDefects; ++line)
    {
        if (counts[static_cast<size_t>(line)] <= length / kToleratedShare)
            continue;
        if (!Lists(lines, line))
            lines.push_back(line);
        std::erase_if(pixels, [&](int32_t index) { return lineOf(index) == line; });
    }
    return lines.size() > listedBefore;
}

/// A window near the upper right corner is never taken as defective.
bool IsExempt(int32_t x, int32_t y, int32_t width)
{
    return y >= 9 && y <= 25 && x >= width - 25 && x <= width - 10;
}

void Truncate(std::vector<int32_t>& list, size_t size)
{
    list.resize(std::min(list.size(), size));
}

} // namespace

void ClassifyDefects(int32_t width, int32_t height, DefectLists& defects)
{
    const auto inside = [&](int32_t index) { return index >= 0 && index / width < height; };
    const auto columnOf = [&](int32_t index) { return inside(index) ? index % width : -1; };
    const auto rowOf = [&](int32_t index) { return inside(index) ? index / width : -1; };

    const bool columnAdded = PromoteLines(width, height, columnOf, defects.pixelDefects, defects.columnDefects);
    const bool rowAdded = PromoteLines(height, width, rowOf, defects.pixelDefects, defects.rowDefects);
    if (columnAdded || rowAdded)
    {
        std::ranges::sort(defects.columnDefects);
        std::ranges::sort(defects.rowDefects);
    }
    std::ranges::sort(defects.pixelDefects, {}, [](int32_t index) { return static_cast<uint32_t>(index); });
}

template <class Pixel>
DefectLists FindDefects(PixelGrid<Pixel> image, Pixel mean)
{
    const Limits limits = LimitsAround(mean);
    DefectLists defects;
    defects.columnDefects = FindBadColumns(image, limits);
    defects.rowDefects = FindBadRows(image, limits);
    CollectBadPixels(image, limits, defects);
    const bool wasFull = defects.pixelDefects.size() == kMaxFoundPixels;
    ClassifyDefects(image.width, image.height, defects);
    if (wasFull)
        CollectBadPixels(image, limits, defects);
    return defects;
}

template <class Pixel>
void AddDefectsFromImage(PixelGrid<Pixel> image, DefectLists& defects)
{
    std::vector<int32_t>& pixels = defects.pixelDefects;
    Truncate(defects.columnDefects, kMaxLineDefects);
    Truncate(defects.rowDefects, kMaxLineDefects);
    Truncate(pixels, kMaxListedPixels);

    // A full list is searched again for as long as turning pixels into lines makes room in it.
    size_t previousCount = kMaxListedPixels + 1;
    for (bool isFinal = false; !isFinal; previousCount = pixels.size())
    {
        MarkDefects(image, defects, 1);
        for (size_t i = 0; i < image.Count() && pixels.size() < kMaxListedPixels; ++i)
        {
            const auto index = static_cast<int32_t>(i);
            if (image.data[i] == 0 && !IsExempt(index % image.width, index / image.width, image.width))
                pixels.push_back(index);
        }
        isFinal = pixels.size() < kMaxListedPixels || pixels.size() == previousCount;
        ClassifyDefects(image.width, image.height, defects);
    }
}

template DefectLists FindDefects(PixelGrid<uint8_t>, uint8_t);
template DefectLists FindDefects(PixelGrid<uint16_t>, uint16_t);
template void AddDefectsFromImage(PixelGrid<uint8_t>, DefectLists&);
template void AddDefectsFromImage(PixelGrid<uint16_t>, DefectLists&);

} // namespace omvi::ombrik
