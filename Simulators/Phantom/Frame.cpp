#include "Simulators/Phantom/Frame.h"

#include <cmath>

namespace omvi::phantom
{
namespace
{

template <class PixelAt>
Frame Generate(int width, int height, PixelAt pixelAt)
{
    Frame frame = Flat(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.At(x, y) = pixelAt(x, y);
    return frame;
}

} // namespace

Frame Flat(int width, int height, uint16_t value)
{
    return {width, height, std::vector<uint16_t>(static_cast<size_t>(width * height), value)};
}

Frame Turned(const Frame& frame, int quarterTurns)
{
    const int right = frame.width - 1;
    const int bottom = frame.height - 1;
    switch (quarterTurns & 3)
    {
    case 1:
        return Generate(frame.height, frame.width, [&](int x, int y) { return frame.At(y, bottom - x); });
    case 2:
        return Generate(frame.width, frame.height, [&](int x, int y) { return frame.At(right - x, bottom - y); });
    case 3:
        return Generate(frame.height, frame.width, [&](int x, int y) { return frame.At(right - y, x); });
    default:
        return frame;
    }
}

Frame Flipped(const Frame& frame)
{
    return Generate(frame.width, frame.height, [&](int x, int y) { return frame.At(x, frame.height - 1 - y); });
}

Frame WithBorderColumns(const Frame& frame, uint16_t value)
{
    return Generate(frame.width + 2, frame.height,
                    [&](int x, int y) { return x == 0 || x > frame.width ? value : frame.At(x - 1, y); });
}

double Correlation(const Frame& a, const Frame& b)
{
    if (a.width != b.width || a.height != b.height)
        return 0;
    double count = 0, sumA = 0, sumB = 0, sumAA = 0, sumBB = 0, sumAB = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
    {
        const double p = a.pixels[i];
        const double q = b.pixels[i];
        if (p == 0 || q == 0)
            continue;
        count += 1;
        sumA += p;
        sumB += q;
        sumAA += p * p;
        sumBB += q * q;
        sumAB += p * q;
    }
    const double spread = (count * sumAA - sumA * sumA) * (count * sumBB - sumB * sumB);
    return spread > 0 ? (count * sumAB - sumA * sumB) / std::sqrt(spread) : 0;
}

} // namespace omvi::phantom
