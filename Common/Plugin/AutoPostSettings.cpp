#include "Common/Plugin/AutoPostSettings.h"

#include "Common/Host/OptionsManager.h"
#include "Common/Plugin/PluginDocuments.h"

#include <algorithm>

namespace omvi
{
namespace
{

constexpr long kSharpening = 2;

bool TryCreate(CDOMDocument2Ex& document, const std::string& path, const _variant_t& value)
try
{
    return SUCCEEDED(document.CreateXPATH(path, value));
}
catch (const ComError&)
{
    return false;
}

} // namespace

std::optional<CAutoPostSettings> CAutoPostSettings::Load(const std::string& configurationFolder)
{
    const COptionsManagerDriver options = COptionsManagerDriver::TryCreate();
    if (!options)
        return std::nullopt;
    const std::string section = configurationFolder + "QN3.ini/AutoPost/";
    CAutoPostSettings settings;
    settings.enabled = options.GetNumber(section + "Autopost", 0) != 0;
    settings.brightness = options.GetNumber(section + "Bright", 0);
    settings.contrast = options.GetNumber(section + "Contrast", 0);
    settings.wwe = options.GetText(section + "WWE", "1,7000,0,1000,20");
    settings.filterClasses = {options.GetNumber(section + "FilterClass", 0),
                              options.GetNumber(section + "FilterClass1", 0),
                              options.GetNumber(section + "FilterClass2", 0)};
    return settings;
}

std::string CAutoPostSettings::ToXml(const AutoPostXmlLog& log) const
{
    const auto note = [&](LogLevel level, const char* text) {
        if (log)
            log(level, text);
    };
    // Each setting is tried on its own, whatever has failed before it.
    CDOMDocument2Ex document;
    if (!document.Create("RURAVEVAREZERA"))
        note(LogLevel::Error, "Couldn't create initial postprocessing XML node.");
    const auto write = [&](const std::string& name, const _variant_t& value, bool wanted) {
        if (enabled && wanted && !TryCreate(document, "/RURAVEVAREZERA/INI/" + name, value))
            note(LogLevel::Warning, "Couldn't create postprocessing XML node.");
    };
    write("FILTERCLASS", filterClasses[0], filterClasses[0] != 0);
    write("FILTERCLASS1", filterClasses[1], filterClasses[1] != 0);
    write("FILTERCLASS2", filterClasses[2], filterClasses[2] != 0);
    write("WWE", ToVariant(wwe), std::ranges::count(filterClasses, kSharpening) > 0);
    write("BRIGHTNESS", brightness, brightness != 0);
    write("CONTRAST", contrast, contrast != 0);
    return RootXml(document);
}

std::string MakeAutoPostXml(const std::string& configurationFolder, const AutoPostXmlLog& log)
{
    return CAutoPostSettings::Load(configurationFolder).value_or(CAutoPostSettings{}).ToXml(log);
}

} // namespace omvi
