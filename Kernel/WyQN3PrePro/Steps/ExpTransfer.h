#pragma once

#include "Histogram.h"
#include "LutSettings.h"

#include <algorithm>
#include <string>

namespace omvi::prepro
{

/// The exposure transfer: a lookup table from dose to display value that is made for one image from its histogram.
class CExpTransfer
{
public:
    /// `outputMaximum` is that of the output's pixel type: 255 or 65535.
    CExpTransfer(Image16 image, const LutParameters& parameters, uint16_t outputMaximum, double pixelsPerMicrometre);

    /// One entry for each value up to the image's maximum.
    const std::vector<uint16_t>& Table() const { return m_lut; }

    /// Transfers the image that the table was made for, and returns the output, which lies in the same memory.
    template <class Pixel>
    CImageView<Pixel> ApplyInPlace(Image16 image) const
    {
        // An output pixel never lies behind its source, so nothing is overwritten before it is read.
        const CImageView<Pixel> output{reinterpret_cast<Pixel*>(image.pixels), image.width, image.height, image.pitch};
        const auto transfer = [lut = m_lut.data()](uint16_t pixel) { return static_cast<Pixel>(lut[pixel]); };
        for (uint32_t y = 0; y < image.height; ++y)
            std::ranges::transform(image.Row(y), output.Row(y).begin(), transfer);
        return output;
    }

    double GetCumulativeFraction(uint32_t value) const { return m_histogram.GetCumulativeFraction(value); }

    /// The table in short, for the take's AutoCorr text.
    std::string GetLutDescr() const;

    /// The content of the table's diagnosis file.
    std::string ToCsv() const;

private:
    Histogram m_histogram;
    LutSettings m_settings;
    std::vector<uint16_t> m_lut;
};

} // namespace omvi::prepro
