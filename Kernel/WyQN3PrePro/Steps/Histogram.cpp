#include "Histogram.h"

#include "Arithmetic.h"
#include "Log.h"
#include "Statistics.h"

#include <algorithm>
#include <numeric>

namespace omvi::prepro
{

Histogram::Histogram(Image16 image)
    : m_counts(GetMaxImageValue(image) + 1u, 1),
      m_cumulative(m_counts.size()), m_total{static_cast<double>(image.PixelCount())}
{
    const CStepTimer timer{"Create Histogramm"};
    image.ForEachPixel([counts = m_counts.data()](uint16_t pixel) { ++counts[pixel]; });
    m_counts[0] = 0;
    std::partial_sum(m_counts.begin(), m_counts.end(), m_cumulative.begin());
}

double Histogram::GetCumulativeFraction(uint32_t value) const
{
    return value > Maximum() ? 1.0 : m_cumulative[value] / m_total;
}

uint32_t Histogram::Quantile(double fraction) const
{
    if (fraction >= 1)
        return Maximum();
    const auto first = std::lower_bound(m_cumulative.begin(), m_cumulative.end() - 1, Truncate(m_total * fraction));
    return static_cast<uint32_t>(first - m_cumulative.begin());
}

} // namespace omvi::prepro
