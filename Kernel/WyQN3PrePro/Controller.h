#pragma once

#include "DiagnosisFiles.h"
#include "WyQN3PreProCodes.h"

namespace omvi::prepro
{

/// All that the library remembers from call to call.
class CPreProController
{
public:
    void Initialize(std::string iniPath);
    void SetSensorData(int32_t type, int32_t hardBinning, std::string serialNumber, std::string firmware,
                       std::string calibrationFile);
    void SetPreProOptions(int32_t bitDepth, int32_t softBinning, int32_t transformFlags, std::string optionText);

    /// An empty `roi` stands for the whole sensor.
    PreProResult PrePro(uint16_t* pixels, int32_t width, int32_t height, Rect roi, tagTAKE& take);
    PreProResult LoadDemoImage(tagTAKE& take);
    bool SaveTake(const tagTAKE* take) const { return !m_demo && m_diagnosis.SaveCallersTake(take); }

private:
    PreProResult RawFilePrePro(const std::string& path, tagTAKE& take);

    CPreProSettings m_settings{"OMVIPREPRO.INI"};
    QN3IMAGEDATA m_record;
    uint32_t m_correctionFlags = 0; ///< gathered until the next `Initialize`
    bool m_demo = false;            ///< likewise; a demonstration leaves no diagnosis files
    DiagnosisFiles m_diagnosis;     ///< of the last take
    WorkBuffers m_buffers;
};

} // namespace omvi::prepro
