#include "Drivers/Common/Calibration/CorrectionPasses.h"

#include "Drivers/Common/Calibration/GainPacking.h"
#include "Drivers/Common/Calibration/LineInterpolation.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace omvi
{
namespace
{

enum Side : unsigned
{
    kLeft = 1,
    kRight = 2,
    kAbove = 4,
    kBelow = 8,
};

struct Neighbour
{
    int dx;
    int dy;
    uint32_t weight;
    unsigned sides;
};

// clang-format off
constexpr Neighbour kFirstRing[] = {
    {-1, -1, 7, kAbove | kLeft}, {0, -1, 10, kAbove}, {1, -1, 7, kAbove | kRight},
    {-1,  0, 10, kLeft},                              {1,  0, 10, kRight},
    {-1,  1, 7, kBelow | kLeft}, {0,  1, 10, kBelow}, {1,  1, 7, kBelow | kRight},
};

/// Asked only on a side where the first ring has no usable pixel.
constexpr Neighbour kSecondRing[] = {
    {-2, -1, 4, kLeft},  {-2,  0, 5, kLeft},  {-2,  1, 4, kLeft},
    { 2, -1, 4, kRight}, { 2,  0, 5, kRight}, { 2,  1, 4, kRight},
    {-1, -2, 4, kAbove}, { 0, -2, 5, kAbove}, { 1, -2, 4, kAbove},
    {-1,  2, 4, kBelow}, { 0,  2, 5, kBelow}, { 1,  2, 4, kBelow},
};
// clang-format on

/// The weighted mean of the pixels around one, or 0. Pixels of value 0 are defects and do not count.
template <class Pixel>
Pixel NeighbourMean(PixelGrid<Pixel> image, int32_t x, int32_t y)
{
    uint32_t sum = 0;
    uint32_t weights = 0;
    const auto sample = [&](const Neighbour& neighbour) {
        const int32_t nx = x + neighbour.dx;
        const int32_t ny = y + neighbour.dy;
        if (!image.Contains(nx, ny) || image.At(nx, ny) == 0)
            return false;
        sum += image.At(nx, ny) * neighbour.weight;
        weights += neighbour.weight;
        return true;
    };

    unsigned covered = 0;
    for (const Neighbour& neighbour : kFirstRing)
        if (sample(neighbour))
            covered |= neighbour.sides;
    for (const Neighbour& neighbour : kSecondRing)
        if (!(covered & neighbour.sides))
            sample(neighbour);
    return static_cast<Pixel>(weights ? sum / weights : 0);
}

/// All means are taken before any is written, so that a filled pixel never serves as a neighbour.
template <class Pixel>
void FillBadPixels(PixelGrid<Pixel> image, std::span<const int32_t> indices)
{
    std::vector<std::pair<int32_t, Pixel>> means;
    for (const int32_t index : indices)
        if (index >= 0 && static_cast<size_t>(index) < image.Count())
            means.emplace_back(index, NeighbourMean(image, index % image.width, index / image.width));
    for (const auto& [index, mean] : means)
        image.data[index] = mean;
}

constexpr int kShiftTo12Bits = 4;
using SineTable = std::array<uint8_t, 1 << 12>;

SineTable MakeSineTable()
{
    constexpr double kStep = 0.0003835864045897184; // just under a quarter turn in all, so the table ends at 254
    SineTable table;
    for (size_t value = 0; value < table.size(); ++value)
        table[value] = static_cast<uint8_t>(255 * std::sin(static_cast<double>(value) * kStep));
    return table;
}

/// Byte i lies at or before pixel i, so going upward overwrites only pixels that have been read.
template <class Pixel, class ToByte>
void PackToBytes(PixelGrid<Pixel> image, ToByte toByte)
{
    auto* bytes = reinterpret_cast<unsigned char*>(image.data);
    for (const Pixel pixel : image.Pixels())
        *bytes++ = static_cast<unsigned char>(toByte(pixel));
}

} // namespace

template <class Pixel>
void GainCorrection(PixelGrid<Pixel> image, std::span<const uint16_t> gains)
{
    constexpr uint32_t kTop = std::numeric_limits<Pixel>::max();
    const size_t count = std::min(image.Count(), gains.size());
    for (size_t i = 0; i < count; ++i)
        image.data[i] = static_cast<Pixel>(std::min(uint32_t{gains[i]} * image.data[i] / kPackedGainOne, kTop));
}

template <class Pixel>
void DefectCorrection(PixelGrid<Pixel> image, const DefectLists& defects)
{
    MarkDefects(image, defects, 0);
    FillBadPixels(image, defects.pixelDefects);
    InterpolateColumns(image, defects.columnDefects);
    InterpolateRows(image, defects.rowDefects);
}

template <class Pixel>
int32_t ConvertDepth(PixelGrid<Pixel> image, int32_t mapping, bool keep12Bits)
{
    if (keep12Bits)
    {
        for (Pixel& pixel : image.Pixels())
            pixel >>= kShiftTo12Bits;
        return kReducedTo12Bits;
    }
    if (mapping == 0)
    {
        PackToBytes(image, [](Pixel pixel) { return pixel >> 8; });
        return 0;
    }
    static const SineTable sine = MakeSineTable();
    PackToBytes(image, [](Pixel pixel) { return sine[pixel >> kShiftTo12Bits]; });
    return kMappedTo8Bits;
}

template void GainCorrection(PixelGrid<uint8_t>, std::span<const uint16_t>);
template void GainCorrection(PixelGrid<uint16_t>, std::span<const uint16_t>);
template void DefectCorrection(PixelGrid<uint8_t>, const DefectLists&);
template void DefectCorrection(PixelGrid<uint16_t>, const DefectLists&);
template int32_t ConvertDepth(PixelGrid<uint8_t>, int32_t, bool);
template int32_t ConvertDepth(PixelGrid<uint16_t>, int32_t, bool);

} // namespace omvi
