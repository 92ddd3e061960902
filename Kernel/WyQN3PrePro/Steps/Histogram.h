#pragma once

#include "ImageView.h"

#include <vector>

namespace omvi::prepro
{

/// Every value from 1 to the image's maximum counts once more than it occurs, and 0 (masked) not at all, while the
/// total is that of all pixels. The look of every image rests on this, and a fraction can pass 1 through it.
class Histogram
{
public:
    explicit Histogram(Image16 image);

    uint32_t Maximum() const { return static_cast<uint32_t>(m_counts.size() - 1); }

    // The value must not pass the maximum.
    uint32_t Count(uint32_t value) const { return m_counts[value]; }
    uint32_t CumulativeCount(uint32_t value) const { return m_cumulative[value]; }

    /// The share of pixels up to the value; 1 beyond the maximum.
    double GetCumulativeFraction(uint32_t value) const;

    /// The first value up to which that share of the pixels lies; the maximum at most.
    uint32_t Quantile(double fraction) const;

private:
    std::vector<uint32_t> m_counts;
    std::vector<uint32_t> m_cumulative;
    double m_total;
};

} // namespace omvi::prepro
