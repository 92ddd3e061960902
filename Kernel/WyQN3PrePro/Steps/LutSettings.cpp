#include "LutSettings.h"

#include <algorithm>

namespace omvi::prepro
{
namespace
{

constexpr uint32_t kMostSections = 3;
constexpr uint32_t kWholeRange = 1000;

/// The section that overfills the range is cut and becomes the last; the last one takes whatever is left.
void NormaliseParts(std::vector<LutSection>& sections)
{
    uint32_t left = kWholeRange;
    auto last = sections.begin();
    for (; last + 1 != sections.end() && last->part <= left; ++last)
        left -= last->part;
    last->part = left;
    sections.erase(last + 1, sections.end());
}

} // namespace

LutSettings ToLutSettings(const LutParameters& parameters)
{
    auto next = [value = parameters.begin()]() mutable { return static_cast<uint32_t>(*value++); };
    const uint32_t type = next();
    uint32_t sectionCount = std::clamp(next(), 1u, kMostSections);
    LutSettings settings{type, next(), next(), next(), next(), {}};
    if (type == 0)
    {
        settings = {};
        sectionCount = 1;
    }
    while (settings.sections.size() < sectionCount)
        settings.sections.push_back({next(), next(), next(), next(), next(), next(), next()});
    NormaliseParts(settings.sections);
    return settings;
}

} // namespace omvi::prepro
