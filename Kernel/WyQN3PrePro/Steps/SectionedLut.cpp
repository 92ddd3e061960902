#include "SectionedLut.h"

#include "Arithmetic.h"
#include "GammaFit.h"
#include "Log.h"
#include "Statistics.h"

#include <algorithm>

namespace omvi::prepro
{
namespace
{

constexpr uint32_t kInnerMaximumBorder = 5;
constexpr double kInnerMinimumBorderMicrometres = 1000;
constexpr uint32_t kInnerMinimumBlock = 4;
constexpr uint32_t kShortestSection = 25;
constexpr uint32_t kLongestUnmeasuredLead = 1000;

enum class SectionEnd
{
    ShareOfMaximum,
    FixedValue,
    Quantile,
    QuantileUnlessShort,
    Black,
};

struct SectionKind
{
    uint32_t kind;
    SectionEnd end;
    CurveFamily family;
    bool fitsGamma;
};

constexpr SectionKind kSectionKinds[] = {
    {2, SectionEnd::ShareOfMaximum, CurveFamily::Power, false},
    {3, SectionEnd::FixedValue, CurveFamily::Power, false},
    {4, SectionEnd::QuantileUnlessShort, CurveFamily::Power, false},
    {5, SectionEnd::Black, CurveFamily::Shoulder, false},
    {9, SectionEnd::Black, CurveFamily::Power, true},
    {10, SectionEnd::Black, CurveFamily::Gaussian, true},
    {11, SectionEnd::Black, CurveFamily::Knee, true},
    {12, SectionEnd::Black, CurveFamily::Shoulder, true},
};

SectionKind KindOf(const LutSection& section)
{
    const SectionKind* kind = std::ranges::find(kSectionKinds, section.kind, &SectionKind::kind);
    return kind != std::end(kSectionKinds) ? *kind
                                           : SectionKind{section.kind, SectionEnd::Quantile, CurveFamily::Power, false};
}

/// The lowest of the maxima of all blocks inside a border of 1 mm, so that no single dark pixel decides it.
uint32_t GetInnerMin(Image16 image, uint32_t whiteLevel, double pixelsPerMicrometre)
{
    CStepTimer timer{"GetInnerMin"};
    const uint32_t border = Truncate(kInnerMinimumBorderMicrometres * pixelsPerMicrometre);
    const Image16 inner = std::min(image.width, image.height) < 4 * border ? image : image.Inner(border);
    uint32_t minimum = whiteLevel;
    for (uint32_t top = 0; top + kInnerMinimumBlock <= inner.height; top += kInnerMinimumBlock)
        for (uint32_t left = 0; left + kInnerMinimumBlock <= inner.width; left += kInnerMinimumBlock)
        {
            uint32_t block = 0;
            inner.SubView(left, top, kInnerMinimumBlock, kInnerMinimumBlock).ForEachPixel([&](uint32_t pixel) {
                block = std::max(block, pixel == 0 ? whiteLevel : pixel); // a masked block does not count
            });
            minimum = std::min(minimum, block);
        }
    timer.Add(" = %u ", minimum);
    return minimum;
}

uint32_t SourceMinimum(Image16 image, uint32_t maximum, const LutSettings& settings, double pixelsPerMicrometre)
{
    if (settings.whiteLevel >= maximum)
        return 0;
    if (settings.options & kLutSearchInnerMinimum)
        return GetInnerMin(image, settings.whiteLevel, pixelsPerMicrometre);
    return settings.whiteLevel;
}

double BlackFraction(const Histogram& histogram, const LutSettings& settings)
{
    if (settings.blackQuantile == 0)
        return 1;
    const double belowBlack = 1 - settings.blackQuantile * 1e-6;
    const uint32_t black = histogram.Quantile(belowBlack);
    Log("Black Quantile %7.4lf%% = %u\n", belowBlack * 100, black);
    if (settings.blackPart == 0)
        return belowBlack;
    const uint32_t value = black * settings.blackPart / 1000;
    const double fraction = histogram.GetCumulativeFraction(value);
    Log("BlackPart %7.4lf%% %d  %u\n", fraction * 100, static_cast<int32_t>(settings.blackPart), value);
    return fraction;
}

uint32_t InnerMaximum(Image16 image, uint32_t maximum)
{
    const Image16 inner = image.Inner(kInnerMaximumBorder);
    return inner.PixelCount() == 0 ? maximum : GetMaxImageValue(inner);
}

/// What the image says about its exposure.
struct Exposure
{
    const Histogram& histogram;
    uint32_t sourceMinimum;
    double whiteFraction;
    double blackFraction;
    uint32_t innerMaximum;
};

/// A section's parameters, applied to the image.
struct SectionPlan
{
    ValueRange range;
    double fraction;
    double factor;
    TransferCurve curve;
};

uint32_t FindEnd(SectionEnd rule, const LutSection& section, const SectionPlan& plan, const Exposure& exposure)
{
    const Histogram& histogram = exposure.histogram;
    switch (rule)
    {
    case SectionEnd::ShareOfMaximum:
        return Truncate(histogram.Maximum() * plan.fraction);
    case SectionEnd::FixedValue:
        return section.quantile;
    case SectionEnd::Black:
        return exposure.blackFraction >= 1 ? exposure.innerMaximum : histogram.Quantile(exposure.blackFraction);
    default:
        return Truncate(histogram.Quantile(plan.fraction) * plan.factor);
    }
}

/// Here the configured gamma is no gamma: it is the share of the measured range that is left out at its white end.
double FitGamma(const SectionPlan& plan, const Histogram& histogram)
{
    const uint32_t start = plan.range.begin;
    const uint32_t high = Truncate(plan.range.end * plan.fraction);
    const uint32_t low = start + Truncate(std::min(high - start, kLongestUnmeasuredLead) * plan.curve.gamma);
    if (plan.range.end < start || high < low)
        return kLowestFittedGamma;
    return AdjustGamma(plan.curve, plan.factor, histogram, plan.range, {low, high});
}

SectionPlan Plan(const LutSection& section, uint32_t start, const Exposure& exposure)
{
    const SectionKind kind = KindOf(section);
    const double share = section.quantile / 1000.0 * (1 - exposure.whiteFraction) + exposure.whiteFraction;
    SectionPlan plan{.range = {start, start},
                     .fraction = share * exposure.blackFraction,
                     .factor = section.factor / 1000.0,
                     .curve = {kind.family, section.gamma / 1000.0, section.beta / 1000.0, section.a / 1000.0}};
    plan.range.end = FindEnd(kind.end, section, plan, exposure);
    if (kind.fitsGamma)
        plan.curve.gamma = FitGamma(plan, exposure.histogram);
    if (kind.end == SectionEnd::QuantileUnlessShort && plan.range.end - start < kShortestSection)
    {
        Log("Quantile(%3.3lf)*%3.3lf = %u\n", plan.fraction, plan.factor, plan.range.end);
        plan.range.end = exposure.histogram.Maximum();
        plan.fraction = plan.factor = 1;
    }
    return plan;
}

/// Lets the planned entries fall from `floor + span` towards `floor`.
void Fill(std::vector<uint16_t>& lut, const SectionPlan& plan, uint32_t floor, uint32_t span, uint32_t white,
          LutSection& section)
{
    const auto outputAt = [&](double x) { return plan.curve(x) * span + floor; };
    const double step = -1.0 / std::max(plan.range.end - plan.range.begin, 1u);
    double x = 1;
    double output = outputAt(x);
    section.startOutput = Truncate(output);
    for (uint32_t value = plan.range.begin; value < plan.range.end; ++value, x += step)
    {
        output = outputAt(x);
        lut[value] = static_cast<uint16_t>(std::min(Truncate(output + 0.5), white));
    }
    section.endOutput = Truncate(output);
    section.start = plan.range.begin;
    section.end = plan.range.end;
    section.gamma = Truncate(plan.curve.gamma * 1000);
}

/// Returns the first value behind the last section.
uint32_t FillSections(std::vector<uint16_t>& lut, std::span<LutSection> sections, const Exposure& exposure,
                      uint32_t white)
{
    const uint32_t maximum = exposure.histogram.Maximum();
    uint32_t start = exposure.sourceMinimum;
    uint32_t spent = 0;
    for (uint32_t number = 0; number < sections.size() && start <= maximum; ++number)
    {
        LutSection& section = sections[number];
        SectionPlan plan = Plan(section, start, exposure);
        uint32_t span = white - spent;
        if (plan.range.end >= maximum || plan.range.end < start)
            plan.range.end = maximum + 1;
        else
            span = std::min(span, Truncate(section.part * white / 1000.0 + 0.5));
        spent += span;
        Log("LutSection %u Type = %d,  Quantile(%3.3lf)*%3.3lf = %u, Gamma = %5.3lf, Alpha = %5.3lf, DstMax = %u \n",
            number, static_cast<int32_t>(section.kind), plan.fraction, plan.factor, plan.range.end, plan.curve.gamma,
            plan.curve.beta, spent);
        Fill(lut, plan, white - spent, span, white, section);
        start = plan.range.end;
    }
    return start;
}

} // namespace

std::vector<uint16_t> CreateLUT(Image16 image, const Histogram& histogram, LutSettings& settings, uint16_t white,
                                double pixelsPerMicrometre)
{
    const CStepTimer timer{"CreateLUT"};
    const uint32_t minimum = SourceMinimum(image, histogram.Maximum(), settings, pixelsPerMicrometre);
    const Exposure exposure{histogram, minimum, histogram.GetCumulativeFraction(minimum),
                            BlackFraction(histogram, settings), InnerMaximum(image, histogram.Maximum())};
    Log("CreateLut Type = %d Options = %x DstMax = %u White %d=%2.1lf%% SrcMin = %u\n",
        static_cast<int32_t>(settings.type), settings.options, white, static_cast<int32_t>(settings.whiteLevel),
        exposure.whiteFraction * 100, minimum);

    std::vector<uint16_t> lut(histogram.Maximum() + 1);
    std::fill_n(lut.begin(), minimum, white);
    const uint32_t end = FillSections(lut, settings.sections, exposure, white);
    if (end > 1)
        std::ranges::fill(std::span{lut}.subspan(end), lut[end - 1]);
    lut[0] = 0; // masked
    if (settings.options & kLutInvert)
        for (uint16_t& entry : lut)
            entry = static_cast<uint16_t>(white - entry);
    return lut;
}

} // namespace omvi::prepro
