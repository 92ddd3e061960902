#include "BlemishCorrection.h"

#include "Lines.h"
#include "Log.h"

#include <algorithm>
#include <set>

namespace omvi::prepro
{
namespace
{

constexpr int kMostFillPasses = 40;

// Calibration programs tell three kinds of defective rows and of columns apart; all are corrected alike.
bool IsRowDefect(const DefectEntry& defect)
{
    const auto kind = static_cast<int>(defect.kind);
    return kind == 1 || kind == 3 || kind == 5;
}

bool IsColumnDefect(const DefectEntry& defect)
{
    const auto kind = static_cast<int>(defect.kind);
    return kind == 2 || kind == 4 || kind == 6;
}

/// The rows or the columns of the image, and which of them the list names.
struct DefectiveLines
{
    const char* stepName;
    Lines lines;
    std::set<uint32_t> listed;

    /// The nearest line before that is not listed, else the first.
    uint32_t SoundBefore(uint32_t line) const
    {
        while (line > 0 && listed.contains(--line))
            continue;
        return line;
    }

    /// The nearest line after that is not listed, else the last.
    uint32_t SoundAfter(uint32_t line) const
    {
        while (line + 1 < lines.count && listed.contains(++line))
            continue;
        return line;
    }

    void Interpolate(uint32_t line, uint32_t start, uint32_t length) const
    {
        const uint32_t before = SoundBefore(line);
        const uint32_t after = SoundAfter(line);
        Log("%s\t%u\t%u\t%u\n", stepName, line, before, after);
        for (uint32_t i = start; i < std::min(start + length, lines.length); ++i)
        {
            const uint32_t first = lines.At(before, i);
            const uint32_t second = lines.At(after, i);
            uint32_t value = before == line ? second : first; // at the image's edge there is only one neighbour
            if (before != line && after != line)
                value = (second * (line - before) + first * (after - line)) / (after - before);
            lines.At(line, i) = static_cast<uint16_t>(value);
        }
    }
};

struct Mean
{
    uint32_t sum = 0;
    uint32_t count = 0;

    void Add(uint16_t value)
    {
        sum += value;
        ++count;
    }

    /// False, leaving the pixel, when nothing was added.
    bool StoreIn(uint16_t& pixel) const
    {
        if (count != 0)
            pixel = static_cast<uint16_t>(sum / count);
        return count != 0;
    }
};

/// Neighbours count by their place in memory, across the end of a row too: the masks are made that way.
void FillFromMaskedNeighbours(Image16 image, const DefectEntry& defect)
{
    const ptrdiff_t last = &image.At(image.width - 1, image.height - 1) - image.pixels;
    const auto pitch = static_cast<ptrdiff_t>(image.pitch);
    Mean mean;
    for (const DefectNeighbour& neighbour : kDefectNeighbours)
    {
        const ptrdiff_t index = (defect.y + neighbour.dy) * pitch + defect.x + neighbour.dx;
        if ((defect.neighbourMask & neighbour.bit) && index >= 0 && index <= last)
            mean.Add(image.pixels[index]);
    }
    mean.StoreIn(image.At(defect.x, defect.y));
}

/// False while all its neighbours are still 0.
bool FillFromKnownNeighbours(Image16 image, const DefectEntry& defect)
{
    Mean mean;
    for (const DefectNeighbour& neighbour : kDefectNeighbours)
    {
        const auto x = static_cast<uint32_t>(defect.x + neighbour.dx);
        const auto y = static_cast<uint32_t>(defect.y + neighbour.dy);
        if (x < image.width && y < image.height && image.At(x, y) != 0)
            mean.Add(image.At(x, y));
    }
    return mean.StoreIn(image.At(defect.x, defect.y));
}

/// Fills the pixels that have no sound neighbour from the outside inwards.
void FillClusters(Image16 image, std::vector<DefectEntry> pending, CStepTimer& timer)
{
    for (int pass = 0; pass < kMostFillPasses && !pending.empty(); ++pass)
    {
        timer.Add(" %zu blemishes with 0x0000 mask ", pending.size());
        std::vector<DefectEntry> unfilled;
        for (const DefectEntry& defect : pending)
            if (!FillFromKnownNeighbours(image, defect))
                unfilled.push_back(defect);
        pending = std::move(unfilled);
    }
}

} // namespace

void DoBlemishCorrection(Image16 image, std::span<const DefectEntry> defects)
{
    CStepTimer timer{"DoBlemishCorrection"};
    if (defects.empty())
        return;
    timer.Add(" BlemishCount =  %zu", defects.size());

    DefectiveLines rows{"BlemishRowCorrection", RowsOf(image), {}};
    DefectiveLines columns{"BlemishColCorrection", ColumnsOf(image), {}};
    for (const DefectEntry& defect : defects)
    {
        if (IsRowDefect(defect))
            rows.listed.insert(defect.y);
        else if (IsColumnDefect(defect))
            columns.listed.insert(defect.x);
    }

    std::vector<DefectEntry> pending;
    for (const DefectEntry& defect : defects)
    {
        if (defect.x >= image.width || defect.y >= image.height)
            continue;
        if (IsRowDefect(defect))
            rows.Interpolate(defect.y, defect.x, defect.length);
        else if (IsColumnDefect(defect))
            columns.Interpolate(defect.x, defect.y, defect.length);
        else if (defect.kind == DefectKind::Pixel && defect.neighbourMask != 0)
            FillFromMaskedNeighbours(image, defect);
        else if (defect.kind == DefectKind::Pixel)
        {
            image.At(defect.x, defect.y) = 0;
            pending.push_back(defect);
        }
    }
    FillClusters(image, std::move(pending), timer);
}

} // namespace omvi::prepro
