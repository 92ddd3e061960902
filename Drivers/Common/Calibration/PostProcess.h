#pragma once

#include "Drivers/Common/Calibration/CalibDataSet.h"
#include "Drivers/Common/Calibration/CorrectionPasses.h"
#include "Drivers/Common/Calibration/PackedCalibration.h"

namespace omvi
{

/// The mapping that leaves the pixels at their depth.
inline constexpr int32_t kNoMapping = -1;

struct CorrectionOptions
{
    bool gain = false;
    bool blemish = false;
    int32_t mapping = kNoMapping; ///< see `ConvertDepth`
    bool keep12Bits = false;      ///< no effect with `kNoMapping`
};

enum class CorrectionResult
{
    Done,
    NoImage,
    CalibrationUnusable, ///< missing, unreadable or of another size; the depth was converted all the same
};

/// Corrects one image of uint8_t or uint16_t pixels in place with its sensor's calibration file.
template <class Pixel>
class CPostProcess
{
public:
    explicit CPostProcess(PixelGrid<Pixel> image) : m_image{image} {}

    CorrectionResult CorrectWithCalibration(const std::string& calibrationFile, const CorrectionOptions& options)
    {
        if (!m_image.data)
            return CorrectionResult::NoImage;
        m_flags = 0;
        const bool usable = ApplyCalibration(calibrationFile, options);
        if (options.mapping != kNoMapping)
            m_flags |= ConvertDepth(m_image, options.mapping, options.keep12Bits);
        return usable ? CorrectionResult::Done : CorrectionResult::CalibrationUnusable;
    }

    /// The `CorrectionFlag` bits of what was done.
    int32_t Flags() const { return m_flags; }

private:
    bool ApplyCalibration(const std::string& calibrationFile, const CorrectionOptions& options)
    {
        PackedCalibration calibration;
        if (calibration.Read(calibrationFile) != kCalibDone || calibration.width != m_image.width ||
            calibration.height != m_image.height)
            return false;
        if (options.gain)
        {
            GainCorrection(m_image, calibration.gains.Lock<const uint16_t>());
            m_flags |= kGainCorrected;
        }
        if (options.blemish)
        {
            DefectCorrection(m_image, calibration);
            m_flags |= kDefectsCorrected;
        }
        return true;
    }

    PixelGrid<Pixel> m_image;
    int32_t m_flags = 0;
};

} // namespace omvi
