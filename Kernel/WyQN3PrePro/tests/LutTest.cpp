#include "ExpTransfer.h"
#include "Frames.h"
#include "GammaFit.h"

#include <gmock/gmock.h>

#include <numeric>

namespace omvi::prepro
{
namespace
{

constexpr LutParameters kDefaultLut{1, 1, 4, 100, 0, 0, 12, 750, 450, 1000, 100, 200, 2000};

/// Each of the 100 rows holds the values 1 to 1000, so that the cumulative count at v is 101 v.
Frame Ramp()
{
    Frame ramp = Flat(1000, 100, 0);
    for (int y = 0; y < ramp.height; ++y)
        std::iota(&ramp.At(0, y), &ramp.At(0, y) + ramp.width, 1);
    return ramp;
}

CExpTransfer Transfer(Frame image, const LutParameters& parameters, uint16_t outputMaximum = 255)
{
    return {ViewOf(image), parameters, outputMaximum, 0.002};
}

TEST(Histogram, CountsEveryValueOnceMoreAndMaskedPixelsOnlyInTheTotal)
{
    Frame image{5, 2, {0, 0, 0, 0, 0, 2, 2, 2, 4, 4}};
    const Histogram histogram{ViewOf(image)};
    const double fractions[] = {0, 0.1, 0.5, 0.6, 0.9, 1};
    for (uint32_t value = 0; value <= 5; ++value)
        EXPECT_EQ(histogram.GetCumulativeFraction(value), fractions[value]);
    for (const auto& [fraction, value] : {std::pair{-1.0, 0u}, {0.19, 1u}, {0.2, 2u}, {0.6, 3u}, {0.99, 4u}, {7.0, 4u}})
        EXPECT_EQ(histogram.Quantile(fraction), value) << fraction;
}

TEST(TransferCurve, HasTheValuesOfItsFormulas)
{
    using enum CurveFamily;
    const std::pair<TransferCurve, double> valuesAtThreeQuarters[] = {
        {{Power, 2, 0, 0}, 0.5625},      {{Power, 2, 0.2, 3}, 0.65625},
        {{Power, 0.5, 0.5, 0}, 0.84375}, {{Shoulder, 0.5, 0.5, 0}, 0.84375},
        {{Shoulder, 2, 0, 0}, 0.597212}, {{Gaussian, 2, 0, 0}, 0.778801},
        {{Knee, 4, 0, 0}, 0.25},         {{Knee, 10, 0, 0}, 0},
        {{Power, 0, 0, 0}, 0},
    };
    for (const auto& [curve, value] : valuesAtThreeQuarters)
        EXPECT_NEAR(curve(0.75), value, 1e-5);
}

TEST(GammaFit, MeetsTheTargetMeanWithinItsLimits)
{
    Frame ramp = Ramp();
    const Histogram histogram{ViewOf(ramp)};
    const auto fit = [&](double target, ValueRange measured, CurveFamily family = CurveFamily::Power) {
        return AdjustGamma({family, 0, 0, 0}, target, histogram, {0, 1000}, measured);
    };
    // The mean of x to the power of gamma is 1 / (gamma + 1).
    EXPECT_NEAR(fit(0.2, {0, 1000}), 4, 0.05);
    EXPECT_EQ(fit(0.5, {0, 1000}), 2);
    EXPECT_EQ(fit(0.001, {0, 1000}), 20);
    EXPECT_EQ(fit(0.2, {0, 90}), 2) << "too few pixels";
    EXPECT_EQ(AdjustGamma({CurveFamily::Power, 0, 1, 0}, 0.2, histogram, {0, 1000}, {0, 1000}), 3) << "no slope";
}

TEST(LutSettings, ThePartsAlwaysMakeUpTheWholeRange)
{
    const auto parts = [](int32_t count, int32_t first, int32_t second, int32_t third) {
        LutParameters parameters{1, count};
        parameters[9] = first;
        parameters[16] = second;
        parameters[23] = third;
        std::vector<uint32_t> result;
        for (const LutSection& section : ToLutSettings(parameters).sections)
            result.push_back(section.part);
        return result;
    };
    EXPECT_THAT(parts(3, 600, 600, 100), testing::ElementsAre(600, 400));
    EXPECT_THAT(parts(0, 700, 100, 100), testing::ElementsAre(1000));
    EXPECT_THAT(parts(9, 100, 200, 300), testing::ElementsAre(100, 200, 700));
}

TEST(ExpTransfer, TheDefaultFallsFromWhiteToBlackBetweenTheInnerExtremes)
{
    const CExpTransfer transfer = Transfer(Ramp(), kDefaultLut);
    const Pixels& lut = transfer.Table();
    // The first block inside the border of 2 has the maximum 6; 5 pixels from the edge stands 995.
    EXPECT_THAT(std::span{lut}.first(7), testing::ElementsAre(0, 255, 255, 255, 255, 255, 255));
    EXPECT_TRUE(std::is_sorted(lut.rbegin(), lut.rend() - 1));
    EXPECT_EQ(lut.back(), 0);
    EXPECT_THAT(transfer.GetLutDescr(), testing::MatchesRegex("2,1,1,12,2[0-9]{3},200,2000,995,255"));
    // Measured are the values from a tenth of the way to three quarters.
    EXPECT_NEAR(std::accumulate(&lut[80], &lut[747], 0.0) / (747 - 80) / 255, 0.45, 0.01);
}

TEST(ExpTransfer, EachKindOfSectionEndsWhereItsRuleSays)
{
    const std::pair<LutParameters, const char*> cases[] = {
        {{1, 1, 0, 0, 0, 0, 2, 500, 0, 1000, 1000}, "2,1,1,2,1000,0,0,500,255"},
        {{1, 1, 0, 0, 0, 0, 3, 321, 0, 1000, 1000}, "2,1,1,3,1000,0,0,321,255"},
        {{1, 1, 0, 0, 0, 0, 1, 500, 500, 1000, 1000}, "2,1,1,1,1000,0,0,248,255"},
        {{1, 1, 0, 0, 0, 0, 4, 25, 1000, 1000, 1000}, "2,1,1,4,1000,0,0,25,255"},
        {{1, 1, 0, 0, 0, 0, 4, 24, 1000, 1000, 1000}, "2,1,1,4,1000,0,0,1001,255"},
        {{1, 1, 0, 0, 250000, 0, 5, 0, 0, 1000, 1000}, "2,1,1,5,1000,0,0,743,255"},
        {{1, 1, 0, 0, 250000, 500, 5, 0, 0, 1000, 1000}, "2,1,1,5,1000,0,0,371,255"},
        {{1, 1, 0, 400, 0, 0, 3, 321, 0, 1000, 1000}, "2,1,1,3,1000,0,0,1001,255"},
        {{0, 3, 1, 400, 0, 0, 3, 321, 0, 1000, 1000}, "2,1,0,3,1000,0,0,1000,255"},
    };
    for (const auto& [parameters, description] : cases)
        EXPECT_EQ(Transfer(Ramp(), parameters).GetLutDescr(), description);
}

TEST(ExpTransfer, SectionsShareTheOutputRangeAndOptionsScaleAndInvertIt)
{
    // Two straight sections: 100 to 200 gets 60 percent of the output, 200 to 600 the rest.
    LutParameters parameters{1, 2, 0, 100, 0, 0, 3, 200, 0, 600, 1000, 0, 0, 3, 600, 0, 400, 1000, 0, 0};
    const auto samples = [&](int32_t options, uint16_t outputMaximum) {
        parameters[2] = options;
        const Pixels lut = Transfer(Ramp(), parameters, outputMaximum).Table();
        return Pixels{lut[0], lut[99], lut[125], lut[200], lut[400], lut[599], lut[1000]};
    };
    EXPECT_EQ(samples(0, 255), (Pixels{0, 255, 217, 102, 51, 0, 0}));
    EXPECT_EQ(samples(2, 255), samples(0, 255));
    EXPECT_EQ(samples(0, 65535), (Pixels{0, 65535, 55705, 26214, 13107, 66, 66}));
    EXPECT_EQ(samples(2, 65535), (Pixels{0, 1000, 850, 400, 200, 1, 1}));
    EXPECT_EQ(samples(3, 65535), (Pixels{1000, 0, 150, 600, 800, 999, 999}));
}

TEST(ExpTransfer, TheDirectTableScalesOnlyWhatDoesNotFitAndIsAppliedInPlace)
{
    Frame image{2, 2, {0, 100, 509, 510}};
    EXPECT_EQ(PixelsOf(Transfer(image, {}, 65535).ApplyInPlace<uint16_t>(ViewOf(image))), (Pixels{0, 100, 509, 510}));
    EXPECT_EQ(PixelsOf(Transfer(image, {}, 255).ApplyInPlace<uint8_t>(ViewOf(image))), (Pixels{0, 50, 254, 255}));
    EXPECT_EQ(Transfer(Flat(1, 1, 0), {}).ToCsv(), "\r\nLutDescr = 2,1,0,0,0,0,0,0,0\r\n\r\nIndex;LUT\r\n0;0\r\n");
}

TEST(ExpTransfer, AnImageWithoutAnInsideEndsAtItsMaximum)
{
    EXPECT_THAT(Transfer({2, 2, {500, 600, 700, 800}}, kDefaultLut).GetLutDescr(), testing::EndsWith(",801,255"));
}

} // namespace
} // namespace omvi::prepro
