#include "Settings.h"

#include "Platform/Module.h"
#include "Platform/Path.h"
#include "Platform/Text.h"

namespace omvi::prepro
{
namespace
{

constexpr const char* kSection = "QN3";
constexpr const char* kDemoSection = "OMVIDEMO";
constexpr double kMillionth = 0.000001;
constexpr uint32_t kLargestSoftBinning = 9;
constexpr size_t kShortestDemoName = 3;

void OverwriteFromList(std::span<int32_t> values, std::string_view list)
{
    for (auto value = values.begin(); value != values.end() && !list.empty(); ++value)
    {
        *value = LeadingInt(list);
        const size_t comma = list.find(',');
        list.remove_prefix(comma == list.npos ? list.size() : comma + 1);
    }
}

} // namespace

uint32_t CPreProSettings::Integer(const std::string& key, uint32_t fallback) const
{
    return static_cast<uint32_t>(m_ini.ReadInt(kSection, key, static_cast<int>(fallback)));
}

int32_t CPreProSettings::Signed(const std::string& key, int32_t fallback) const
{
    return LeadingInt(m_ini.ReadText(kSection, key, std::to_string(fallback)));
}

template <size_t kLength>
std::array<int32_t, kLength> CPreProSettings::List(const std::string& key, std::string_view defaults) const
{
    std::array<int32_t, kLength> values{};
    OverwriteFromList(values, defaults);
    OverwriteFromList(values, m_ini.ReadText(kSection, key));
    return values;
}

std::string CPreProSettings::SavePath() const
{
    const std::string path = m_ini.ReadText(kSection, "SAVEPATH", R"(C:\VANTIRO\QN3RAW\RAW)");
    if (path.starts_with('\\') || path.find(':') == 1)
        return path;
    return m_ini.Path().substr(0, m_ini.Path().find_last_of("\\:") + 1) + path;
}

std::optional<uint32_t> CPreProSettings::TakeRunningNumber() const
{
    uint32_t number = Integer("NEXTRAWNO", 0) + 1;
    if (const uint32_t wrapAt = Integer("MAXRAWNO", 100); wrapAt != 0)
        number %= wrapAt;
    if (!m_ini.WriteText(kSection, "NEXTRAWNO", std::to_string(number)))
        return std::nullopt;
    return number;
}

DenoisingParameters CPreProSettings::Denoising() const
{
    const auto values = List<5>("DENOISINGPARAMS", "1, 30, 2000, 1000, 750");
    return {values[0], values[1], values[2], values[3], values[4]};
}

std::optional<int32_t> CPreProSettings::SoftBinning() const
{
    const uint32_t binning = Integer("SoftBinning", 0);
    if (binning < 1 || binning > kLargestSoftBinning)
        return std::nullopt;
    return static_cast<int32_t>(binning);
}

uint32_t CPreProSettings::CutCornerSize(int32_t sensorType) const
{
    return Integer(Format("CutCornerSizeSensor%u", sensorType), SensorModelOf(sensorType).cutCornerSize);
}

LutParameters CPreProSettings::Lut() const
{
    return List<std::tuple_size_v<LutParameters>>("LUT", "1, 1, 4, 100 ,  0,   0,12, 750, 450,1000,100, 200, 2000");
}

DoseLimit CPreProSettings::LowDose() const
{
    return {Integer("WarnLowDoseThreshold", 255), Integer("WarnLowDosePart", 999000) * kMillionth};
}

DoseLimit CPreProSettings::HighDose() const
{
    return {Integer("WarnHighDoseThreshold", 3800), Integer("WarnHighDosePart", 100000) * kMillionth};
}

uint32_t CPreProSettings::OrientationMarker(int32_t sensorType) const
{
    return Integer(Format("ORIENTATIONMARKER_SENSOR%d", sensorType), 0);
}

uint32_t CPreProSettings::BaseTransform(const SensorModel& model) const
{
    return Integer(model.baseTransformKey, model.baseTransform);
}

RotationTable CPreProSettings::Rotations(const SensorModel& model) const
{
    return List<std::tuple_size_v<RotationTable>>(model.rotationTableKey, model.rotationTable);
}

std::string CPreProSettings::DemoFolder() const
{
    return AsFolder(m_ini.ReadText(kDemoSection, "PATH", ModuleFolder(ThisModule()) + "Images\\"));
}

std::string CPreProSettings::DemoImagePath(const SensorModel& model, uint32_t toothCode) const
{
    const std::string section =
        model.demoSection ? model.demoSection : m_ini.ReadText(kDemoSection, "FILESECTION", "OMVIDEMO_SIZE1");
    std::string name = m_ini.ReadText(section, Format("XI%2.2u", toothCode));
    if (name.size() < kShortestDemoName)
        name = m_ini.ReadText(section, "default", model.demoFile);
    return DemoFolder() + name;
}

} // namespace omvi::prepro
