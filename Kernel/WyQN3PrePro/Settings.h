#pragma once

#include "Platform/IniFile.h"

#include "Denoising.h"
#include "LutSettings.h"
#include "Orientation.h"
#include "SensorModel.h"

#include <optional>

namespace omvi::prepro
{

/// A take is marked when more than `share` of its pixels lie beyond `value`.
struct DoseLimit
{
    uint32_t value;
    double share;
};

/// Every key of the library's INI file with its default. Each call reads the file.
class CPreProSettings
{
public:
    explicit CPreProSettings(std::string iniPath) : m_ini{std::move(iniPath)} {}

    // Diagnosis files
    uint32_t SaveFlags() const { return Integer("SAVEFLAGS", 0x3001); }
    /// Folder and start of the name.
    std::string SavePath() const;
    /// Advances the running number and returns it; nothing when it cannot be written back.
    std::optional<uint32_t> TakeRunningNumber() const;

    // Corrections
    bool InvertsValkotCube() const { return Signed("ValkotCubeTreatment", 0) != 0; }
    bool SubtractsDarkOffset() const { return Integer("DarkFrameCorrectionOffsetFlag", 0) != 0; }
    bool CorrectsGain() const { return Integer("DoGainCorrection", 1) != 0; }
    bool CorrectsBlemishes() const { return Integer("DoBlemishCorrection", 1) != 0; }
    uint32_t DefectLineThreshold() const { return Integer("AutoDetectDefectRowColThreshold", 40); }
    uint32_t DarkCurrentThreshold() const { return Integer("DarkCurrentArtifactThreshold", 12); }
    int32_t SaltAndPepperThreshold() const { return Signed("SPFILTER", 10); }
    int32_t DakThreshold() const { return Signed("DAKFILTER", -1); }
    DenoisingParameters Denoising() const;
    /// The binning that replaces the caller's, if any.
    std::optional<int32_t> SoftBinning() const;
    uint32_t CutCornerSize(int32_t sensorType) const;

    // Output
    LutParameters Lut() const;
    DoseLimit LowDose() const;
    DoseLimit HighDose() const;
    uint32_t OrientationMarker(int32_t sensorType) const;
    uint32_t BaseTransform(const SensorModel& model) const;
    RotationTable Rotations(const SensorModel& model) const;

    // Demonstration
    std::string DemoFolder() const;
    std::string DemoImagePath(const SensorModel& model, uint32_t toothCode) const;

private:
    uint32_t Integer(const std::string& key, uint32_t fallback) const;
    int32_t Signed(const std::string& key, int32_t fallback) const;

    /// The setting's values, and behind them the defaults.
    template <size_t kLength>
    std::array<int32_t, kLength> List(const std::string& key, std::string_view defaults) const;

    IniFile m_ini;
};

} // namespace omvi::prepro
