#include "ExpTransfer.h"

#include "Platform/Text.h"

#include "Log.h"
#include "SectionedLut.h"

namespace omvi::prepro
{
namespace
{

constexpr uint32_t kDescriptionVersion = 2;

/// The values as they are, scaled down where the output cannot hold them.
std::vector<uint16_t> CreateDirectTransferLUT(uint32_t maximum, uint32_t outputMaximum, LutSection& section)
{
    const CStepTimer timer{"CreateDirectTransferLUT"};
    const uint32_t highest = std::min(maximum, outputMaximum);
    std::vector<uint16_t> lut(maximum + 1);
    for (uint32_t value = 1; value <= maximum; ++value)
        lut[value] = static_cast<uint16_t>(value * highest / maximum);
    section.startOutput = highest;
    section.end = maximum;
    return lut;
}

} // namespace

CExpTransfer::CExpTransfer(Image16 image, const LutParameters& parameters, uint16_t outputMaximum,
                           double pixelsPerMicrometre)
    : m_histogram{image}, m_settings{ToLutSettings(parameters)}
{
    const auto maximum = static_cast<uint16_t>(m_histogram.Maximum());
    if (m_settings.type == 0)
    {
        m_lut = CreateDirectTransferLUT(maximum, outputMaximum, m_settings.sections.front());
        return;
    }
    const bool upToMaximum = (m_settings.options & kLutUpToImageMaximum) && maximum > UINT8_MAX;
    const uint16_t white = upToMaximum ? std::min(maximum, outputMaximum) : outputMaximum;
    m_lut = CreateLUT(image, m_histogram, m_settings, white, pixelsPerMicrometre);
}

std::string CExpTransfer::GetLutDescr() const
{
    std::string text = Format("%u,%zu,%u", kDescriptionVersion, m_settings.sections.size(), m_settings.type);
    for (const LutSection& section : m_settings.sections)
        text += Format(",%u,%u,%u,%u,%u,%u", section.kind, section.gamma, section.beta, section.a, section.end,
                       std::max(section.startOutput, section.endOutput));
    return text;
}

std::string CExpTransfer::ToCsv() const
{
    std::string text = "\r\nLutDescr = " + GetLutDescr() + "\r\n\r\nIndex;LUT\r\n";
    for (size_t value = 0; value < m_lut.size(); ++value)
        text += Format("%zu;%u\r\n", value, m_lut[value]);
    return text;
}

} // namespace omvi::prepro
