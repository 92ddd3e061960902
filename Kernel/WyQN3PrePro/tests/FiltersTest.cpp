#include "Simulators/Phantom/Sensor.h"

#include "Binning.h"
#include "Denoising.h"
#include "Frames.h"
#include "OutlierFilters.h"
#include "PlainDiffusion.h"

#include <gtest/gtest.h>

namespace omvi::prepro
{
namespace
{

constexpr DenoisingParameters kDefaultDenoising{1, 30, 2000, 1000, 750};

TEST(SaltAndPepper, AnOutlierBecomesTheMeanOfTheTwoNearestNeighbours)
{
    const auto filtered = [](uint16_t centre, int32_t threshold) {
        Frame image{3, 3, {130, 100, 120, 103, centre, 140, 110, 145, 115}};
        DoSaltAndPepperFilter(ViewOf(image), threshold);
        return image.At(1, 1);
    };
    EXPECT_EQ(filtered(156, 10), 142);
    EXPECT_EQ(filtered(155, 10), 155);
    EXPECT_EQ(filtered(89, 10), 101);
    EXPECT_EQ(filtered(90, 10), 90);
    EXPECT_EQ(filtered(65535, 0), 142);
    EXPECT_EQ(filtered(65535, 65536), 65535);
}

TEST(SaltAndPepper, DecidesOnUnfilteredNeighboursAndRepeatsOnlyAboveAThresholdOfFive)
{
    // The lower pixel stands out only once the upper one has been taken down.
    const auto filtered = [](int32_t threshold) {
        Frame image = Flat(3, 4, 100);
        image.At(1, 1) = 900;
        image.At(1, 2) = 500;
        DoSaltAndPepperFilter(ViewOf(image), threshold);
        return std::pair<int, int>{image.At(1, 1), image.At(1, 2)};
    };
    EXPECT_EQ(filtered(5), std::pair(300, 500));
    EXPECT_EQ(filtered(6), std::pair(112, 106));
}

TEST(DakCorrection, ABrightPixelBecomesTheMeanOfItsNonzeroDiagonals)
{
    const auto filtered = [](Pixels pixels, int32_t threshold) {
        Frame image{3, 3, pixels};
        DoDAKCorrection(ViewOf(image), threshold);
        return image.At(1, 1);
    };
    EXPECT_EQ(filtered({0, 10, 100, 10, 500, 10, 200, 10, 301}, 50), 200);
    EXPECT_EQ(filtered({0, 10, 100, 10, 500, 10, 200, 10, 301}, -1), 500);
    EXPECT_EQ(filtered({0, 450, 100, 10, 500, 10, 200, 10, 301}, 50), 500);
    EXPECT_EQ(filtered({450, 10, 450, 10, 500, 10, 450, 10, 450}, 50), 500);
    EXPECT_EQ(filtered({0, 10, 0, 10, 500, 10, 0, 10, 0}, 50), 500);
}

TEST(Binning, TruncatesAfterEachDirectionAndRepeatsTheEdge)
{
    Frame frame{3, 3, {1, 2, 30, 2, 3, 41, 50, 60, 70}};
    Image16 image = ViewOf(frame);
    EXPECT_FALSE(DoLinearBinning(image, 0));
    EXPECT_FALSE(DoLinearBinning(image, -2));
    ASSERT_TRUE(DoLinearBinning(image, 2));
    EXPECT_EQ(PixelsOf(image), (Pixels{1, 35, 55, 70}));
}

TEST(Denoising, GivesTheBitsOfThePlainFilterForEveryShapeAndPitch)
{
    const Frame raw = Expose(phantom::MakeSensor(150, 100));
    WorkBuffers buffers;
    for (const auto& [width, height] : {std::pair{150, 100}, {64, 16}, {37, 11}, {2, 40}, {40, 1}, {1, 1}})
        for (const double micrometres : {15.0, 19.5, 40.0})
        {
            Frame whole = raw;
            const Image16 part = ViewOf(whole).SubView(150 - width, 100 - height, width, height);
            Frame expected{width, height, PixelsOf(part)};
            PlainDiffusionFilter(expected, static_cast<float>(15 / micrometres));
            DenoisingFilter(part, kDefaultDenoising, 1 / micrometres, buffers);
            EXPECT_EQ(PixelsOf(part), expected.pixels) << width << " x " << height << " at " << micrometres;
        }
}

TEST(Denoising, SmoothsNoiseKeepsAnEdgeAndCanBeSwitchedOff)
{
    Frame noisy = Flat(40, 20, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            noisy.At(x, y) = (x < 20 ? 1000 : 2000) + (x * 7 + y * 13) % 5 * 10 - 20;
    WorkBuffers buffers;
    Frame image = noisy;
    DenoisingFilter(ViewOf(image), {0, 30, 2000, 1000, 750}, 1 / 15.0, buffers);
    DenoisingFilter(ViewOf(image), {1, 0, 2000, 1000, 750}, 1 / 15.0, buffers);
    EXPECT_EQ(image, noisy);

    DenoisingFilter(ViewOf(image), kDefaultDenoising, 1 / 15.0, buffers);
    for (int x = 0; x < 40; ++x)
        EXPECT_NEAR(image.At(x, 10), x < 20 ? 1000 : 2000, x == 19 || x == 20 ? 15 : 6) << x;
}

} // namespace
} // namespace omvi::prepro
