#include "PlainDiffusion.h"

#include <algorithm>
#include <cmath>

namespace omvi::prepro
{
namespace
{

using phantom::Frame;

void Weigh(const Frame& image, float edgeThreshold, const std::vector<float>& table, std::vector<float>& weights)
{
    const float k = (10 / edgeThreshold) * (10 / edgeThreshold);
    for (int y = 1; y + 1 < image.height; ++y)
        for (int x = 1; x + 1 < image.width; ++x)
        {
            const float gx = image.At(x + 1, y) - image.At(x - 1, y);
            const float gy = image.At(x, y + 1) - image.At(x, y - 1);
            const float c = (gx * gx + gy * gy) * k;
            const auto i = static_cast<int64_t>(c + 0.5f);
            weights[y * image.width + x] = i < 4000 ? table[i] : 1 - std::exp(-530400.0f / (c * c));
        }
}

struct System
{
    std::vector<float> offDiagonal, diagonal, right;

    /// Leaves the solution in `right`.
    void Solve(const uint16_t* pixels, const float* weights, int n, int stride, float t)
    {
        float before = 0;
        for (int j = 0; j < n; ++j)
        {
            const float d = j + 1 < n ? (weights[j * stride] + weights[(j + 1) * stride]) * t : 0;
            diagonal[j] = 1 + before + d;
            offDiagonal[j] = -d;
            right[j] = pixels[j * stride];
            before = d;
        }
        for (int j = 0; j + 1 < n; ++j)
        {
            const float m = offDiagonal[j] / diagonal[j];
            diagonal[j + 1] -= m * offDiagonal[j];
            right[j + 1] -= m * right[j];
        }
        right[n - 1] /= diagonal[n - 1];
        for (int j = n - 2; j >= 0; --j)
            right[j] = (right[j] - right[j + 1] * offDiagonal[j]) / diagonal[j];
    }
};

void Diffuse(Frame& image, Frame& work, const std::vector<float>& weights, float t)
{
    const std::vector<float> line(std::max(image.width, image.height));
    System system{line, line, line};
    for (int x = 0; x < image.width; ++x)
    {
        system.Solve(&image.At(x, 0), &weights[x], image.height, image.width, t);
        for (int y = 0; y < image.height; ++y)
            work.At(x, y) = static_cast<uint16_t>(system.right[y]);
    }
    for (int y = 0; y < image.height; ++y)
    {
        system.Solve(&image.At(0, y), &weights[y * image.width], image.width, 1, t);
        for (int x = 0; x < image.width; ++x)
            image.At(x, y) = static_cast<uint16_t>((work.At(x, y) + system.right[x]) * 0.5f);
    }
}

} // namespace

void PlainDiffusionFilter(Frame& image, float fineness)
{
    const float b = std::sqrt(std::min(fineness, 1.0f));
    const auto scale = static_cast<float>(b * 2000 * 0.001);
    const float totalTime = scale * scale * 0.5f;
    const int steps = static_cast<int>(totalTime / static_cast<float>(b * 1000 * 0.001)) + 1;

    std::vector<float> table(4000, 1);
    for (int i = 1; i < 4000; ++i)
        table[i] = 1 - std::exp(-530400.0f / static_cast<float>(i * i));
    Frame work = image;
    std::vector<float> weights(image.pixels.size(), 1);
    float edgeThreshold = 30 / b;
    for (int step = 0; step < steps; ++step)
    {
        Weigh(image, edgeThreshold, table, weights);
        Diffuse(image, work, weights, totalTime / steps);
        edgeThreshold = std::max(edgeThreshold * 0.75f, 5.0f);
    }
}

} // namespace omvi::prepro
