#include "Simulators/Phantom/Radiograph.h"

#include "Simulators/Phantom/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace omvi::phantom
{
namespace
{

// Lengths are millimetres on the sensor. A shape is its depth: how far a point lies inside it, negative outside.
constexpr float kSceneWidth = 30;
constexpr float kSceneHeight = 20;
constexpr float kAirLevel = 3050;

constexpr float kCrownCentre = 4.9f;
constexpr float kCrownHalfHeight = 2.9f;
constexpr float kNeck = 7.4f;

struct Tooth
{
    float centre;
    float halfWidth;
    float rise;       ///< above its neighbours
    float lean;       ///< sideways per millimetre downwards
    float apex;       ///< where the roots end
    float rootSpread; ///< from the axis to each root; 0 for a single root
    bool filled;
};

constexpr std::array<Tooth, 3> kTeeth{{
    {.centre = 4.3f, .halfWidth = 3.1f, .rise = -0.9f, .lean = 0.02f, .apex = 18.2f, .rootSpread = 0, .filled = false},
    {.centre = 12.1f,
     .halfWidth = 4.6f,
     .rise = -0.4f,
     .lean = 0.07f,
     .apex = 17.6f,
     .rootSpread = 2.3f,
     .filled = true},
    {.centre = 21.0f,
     .halfWidth = 4.2f,
     .rise = 0.4f,
     .lean = 0.17f,
     .apex = 16.6f,
     .rootSpread = 1.9f,
     .filled = false},
}};

float Square(float value)
{
    return value * value;
}

/// From 0 outside a shape to 1 inside, over an edge of the given width.
float Inside(float depth, float edge)
{
    return SmoothStep(std::clamp(depth / edge + 0.5f, 0.0f, 1.0f));
}

float RoundedBox(float x, float y, float halfWidth, float halfHeight, float radius)
{
    const float dx = std::abs(x) - halfWidth + radius;
    const float dy = std::abs(y) - halfHeight + radius;
    return radius - std::sqrt(Square(std::max(dx, 0.0f)) + Square(std::max(dy, 0.0f))) -
           std::min(std::max(dx, dy), 0.0f);
}

/// The union of two shapes, with the corner between them filled in over `blend`.
float Merged(float a, float b, float blend)
{
    return std::max(a, b) + Square(std::max(blend - std::abs(a - b), 0.0f)) / (4 * blend);
}

/// A cone from the neck to a rounded tip at the apex, bowed away from the tooth's axis.
float Root(const Tooth& tooth, float x, float y, float neckRadius, float tipRadius)
{
    const float nearest = std::clamp(y, kNeck - 1, tooth.apex);
    const float along = (nearest - kNeck + 1) / (tooth.apex - kNeck + 1);
    const float axis = tooth.rootSpread * (0.7f + 1.6f * along - 1.3f * Square(along));
    const float radius = neckRadius + (tipRadius - neckRadius) * along * (0.5f + 0.5f * along);
    return radius - std::sqrt(Square(std::abs(x) - axis) + Square(y - nearest));
}

float Crown(const Tooth& tooth, float x, float y)
{
    const float aboveCentre = std::clamp((kCrownCentre - y) / kCrownHalfHeight, -1.0f, 1.0f);
    const float fissure = 0.7f * std::max(aboveCentre, 0.0f) / (1 + Square(x));
    const float taper = 0.9f * Square(std::min(aboveCentre, 0.0f));
    return RoundedBox(x, y - kCrownCentre - fissure, tooth.halfWidth - taper, kCrownHalfHeight, 1.9f);
}

struct ToothSample
{
    float depth = -kSceneWidth;
    float density = 0;
};

ToothSample SampleTooth(const Tooth& tooth, float sceneX, float sceneY)
{
    const float y = sceneY + tooth.rise;
    const float x = sceneX - tooth.centre - tooth.lean * (y - kCrownCentre);
    if (std::abs(x) > tooth.halfWidth + 1)
        return {};

    const float crown = Crown(tooth, x, y);
    const float depth = Merged(crown, Root(tooth, x, y, tooth.rootSpread > 0 ? 1.9f : 2.3f, 0.45f), 0.8f);
    if (depth < -0.1f)
        return {.depth = depth};

    const float dentine = 0.25f + 0.45f * std::sqrt(std::clamp(depth / 1.6f, 0.0f, 1.0f));
    const float aboveNeck = std::clamp((kNeck - y) / 3, 0.0f, 1.0f);
    const float enamel = Inside(1.25f * aboveNeck - 0.15f - depth, 0.25f) * Inside(aboveNeck - 0.1f, 0.2f);
    const float chamber = RoundedBox(x, y - kNeck + 0.3f, 0.5f + 0.7f * tooth.rootSpread, 0.75f, 0.5f);
    const float pulp = Inside(Merged(chamber, Root(tooth, x, y, 0.36f, 0.03f), 0.4f), 0.3f);
    const float cavity = Merged(RoundedBox(x - 0.8f, y - 2.6f, 2.0f, 1.3f, 0.7f),
                                RoundedBox(x - 3.5f, y - 3.4f, 1.1f, 1.9f, 0.6f), 0.5f);
    const float metal = tooth.filled ? Inside(cavity, 0.06f) : 0;
    const float crownBulk = 0.3f * Inside(kNeck + 0.8f - y, 3);
    return {depth, Inside(depth, 0.1f) * (dentine + crownBulk + 0.5f * enamel - 0.36f * pulp + 2.2f * metal)};
}

/// The bone, which leaves a gap for the ligament around each root and is dense along that gap.
float BoneDensity(float x, float y, float toothDepth)
{
    const float crest = 9.6f - 0.05f * x + 0.3f * Blotches(x / 3, 0, 1);
    const float belowCrest = Inside(y - crest, 0.9f);
    if (belowCrest == 0)
        return 0;
    const float trabeculae =
        0.10f * Blotches(x * 1.1f + y * 0.4f, y * 1.6f, 2) + 0.07f * Blotches(x * 2.9f, y * 3.3f + x, 3);
    const float socket = Inside(toothDepth + 0.2f, 0.12f);
    const float socketWall = Inside(toothDepth + 0.5f, 0.25f) - socket;
    const float ramus = 0.3f * Inside(x + 0.5f * y - 35, 6);
    return belowCrest *
           (0.5f + 0.008f * y + ramus + trabeculae * (1 - 0.65f * socket) + 0.17f * socketWall - 0.2f * socket);
}

float Density(float x, float y)
{
    float teeth = 0;
    float toothDepth = -kSceneWidth;
    for (const Tooth& tooth : kTeeth)
    {
        const ToothSample sample = SampleTooth(tooth, x, y);
        teeth += sample.density;
        toothDepth = std::max(toothDepth, sample.depth);
    }
    const float gum = 0.12f * Inside(y - 7.6f + 0.05f * x, 1.5f);
    return teeth + gum + BoneDensity(x, y, toothDepth);
}

/// Falls a little slower than exp(-density), as it does for a beam that hardens on its way.
float Transmission(float density)
{
    return 1 / Square(Square(Square(1 + density / 8)));
}

} // namespace

Frame Radiograph(int width, int height)
{
    const auto millimetres = [](int pixel, int pixels, float length) {
        return (static_cast<float>(pixel) + 0.5f) * length / static_cast<float>(pixels);
    };
    Frame frame = Flat(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float density = Density(millimetres(x, width, kSceneWidth), millimetres(y, height, kSceneHeight));
            frame.At(x, y) = static_cast<uint16_t>(kAirLevel * Transmission(density));
        }
    return frame;
}

} // namespace omvi::phantom
