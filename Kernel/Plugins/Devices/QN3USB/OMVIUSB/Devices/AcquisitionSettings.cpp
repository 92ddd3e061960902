#include "AcquisitionSettings.h"

#include "BaseException.h"
#include "XmlDump.h"

#include "Common/Plugin/PluginDocuments.h"

namespace omvi::usb
{
namespace
{

constexpr char kRootPath[] = "//OmbrikSettings/";

void Require(bool done, const char* action, const std::string& path)
{
    if (!done)
        Fail(IDS_SENSOR_INIT_FAILED, Format("Failed to %s %s", action, path.c_str()));
}

} // namespace

AcquisitionSettings::AcquisitionSettings(const OmbrikSensorDriver& sensor, const IniFile& ini) : m_sensor{sensor}
{
    const std::string text = sensor.ReadXMLData(ACQUISITION_INFO);
    if (FAILED(m_document.LoadXML(text)))
    {
        LogError("Failed to load Acquisition Info: %s.", text.c_str());
        throw CBaseException{IDS_SENSOR_INIT_FAILED, "Failed to load Acquisition Info."};
    }
    SetFlag("calibrate_gain", ini.ReadInt(kSettingsSection, "CalibrateGain", 0) != 0);
    SetFlag("calibrate_blemish", ini.ReadInt(kSettingsSection, "CalibrateBlemish", 0) != 0);
    SetFlag("acquire_12_bits", true);
}

void AcquisitionSettings::SetFlag(const std::string& element, bool wanted)
{
    const std::string path = kRootPath + element;
    const XmlNode node = Select(path);
    BOOL current = FALSE;
    Require(m_document.GetNodeValueBool(node, current), "get param", path);
    if ((current != FALSE) == wanted)
        return;
    Require(m_document.SetNodeValueLong(node, wanted), "set value of node", path);
    m_changed = true;
}

void AcquisitionSettings::SetNumber(const std::string& element, long wanted)
{
    const std::string path = kRootPath + element;
    const XmlNode node = Select(path);
    long current = 0;
    Require(m_document.GetNodeValueLong(node, current), "get value of node", path);
    if (current == wanted)
        return;
    Require(m_document.SetNodeValueLong(node, wanted), "set value of node", path);
    m_changed = true;
}

std::string AcquisitionSettings::Store()
{
    const std::string text = RootXml(m_document);
    if (std::exchange(m_changed, false))
        m_sensor.WriteXMLData(ACQUISITION_INFO, text);
    return text;
}

void AcquisitionSettings::Log(const char* title) const
{
    LogInfo("%s%s", title, DumpXml(m_document).c_str());
}

XmlNode AcquisitionSettings::Select(const std::string& path) const
{
    const XmlNode node = m_document.selectSingleNode(path);
    Require(node, "get node", path);
    return node;
}

} // namespace omvi::usb
