#include "Drivers/OmbrikUSB/Documents.h"

#include "Drivers/Common/SensorDocuments.h"

namespace omvi::ombrik
{
namespace
{

constexpr std::pair<std::string_view, int32_t OmbrikSettings::*> kParameterElements[] = {
    {"auto_thresh", &OmbrikSettings::auto_thresh}, {"auto_count", &OmbrikSettings::auto_count},
    {"rampup_init", &OmbrikSettings::rampup_init}, {"rampup", &OmbrikSettings::rampup},
    {"reset_time", &OmbrikSettings::reset_time},   {"integration_time", &OmbrikSettings::integration_time},
};

/// The elements that follow the serial number, in their order.
void ForEachElement(auto& info, auto visit)
{
    visit("lot", info.lot);
    visit("wafer", info.wafer);
    visit("die", info.die);
    visit("prod_date", info.prod_date);
    visit("width", info.width);
    visit("height", info.height);
    visit("sensor_size", info.sensor_size);
    visit("sensor_tech", info.sensor_tech);
    visit("hardware_revision", info.hardware_revision);
    visit("num_xrays", info.num_xrays);
    visit("num_tests", info.num_tests);
    visit("part_history", info.part_history);
    visit("test_date", info.test_date);
    visit("test_site", info.test_site);
    visit("reserved", info.reserved);
}

} // namespace

std::string WriteSettingsDocument(const OmbrikSettings& settings)
{
    CDomHelper document = NewDocument(kSettingsRoot, kProductName);
    settings.WriteLeadingSettings(document);
    for (const auto& [name, member] : kParameterElements)
        document.SetInt(name, settings.*member);
    settings.WriteCalibrationFilePath(document);
    return document.GetXML();
}

std::optional<OmbrikSettings> ReadSettingsDocument(std::string_view text)
{
    CDomHelper document;
    if (!document.LoadXML(text))
        return std::nullopt;
    OmbrikSettings settings;
    settings.ReadImageSettings(document);
    for (const auto& [name, member] : kParameterElements)
        settings.*member = document.GetInt(name);
    return settings;
}

std::string BuildSensorInfoDocument(const SensorInfo& info)
{
    CDomHelper document = NewDocument(kSensorInfoRoot, kProductName);
    document.SetText("serial_number", SerialText(info.serial_number));
    ForEachElement(info, [&](std::string_view name, const auto& field) { document.Set(name, field); });
    return document.GetXML();
}

std::optional<SensorInfo> ParseSensorInfoDocument(std::string_view text)
{
    const std::optional<CDomHelper> document = LoadForWriting(text);
    if (!document)
        return std::nullopt;
    SensorInfo info;
    document->Get("serial_number", info.serial_number);
    ForEachElement(info, [&](std::string_view name, auto& field) { document->Get(name, field); });
    return info;
}

} // namespace omvi::ombrik
