#include "AcquisitionSettings.h"

#include "BaseException.h"
#include "XmlDump.h"

#include "Common/Plugin/PluginDocuments.h"

#include <map>

namespace omvi::usb
{
namespace
{

constexpr char kRootPath[] = "//OmbrikSettings/";

/// How the failures of reading and writing a node are told.
struct NodeTexts
{
    const char* readFailure;
    const char* writeFailure = "set value of node";
    const char* name = nullptr; ///< In place of the node's path.

    std::string NameOr(const std::string& path) const { return name ? name : path; }
};

constexpr NodeTexts kFlagTexts{"get param"};
constexpr NodeTexts kNumberTexts{"get value of node"};

/// The nodes whose texts are not those of their kind.
const NodeTexts& TextsOf(const std::string& element, const NodeTexts& ofItsKind)
{
    static const std::map<std::string, NodeTexts> kExceptions = {
        {"acquire_12_bits", {"get param", "set param"}},
        {"reset_time", {"get value of node", "set value of node", "//OmbrikSettings//reset_time"}},
        {"binned_mode", kFlagTexts},
        {"trig_mode", kFlagTexts},
    };
    const auto found = kExceptions.find(element);
    return found != kExceptions.end() ? found->second : ofItsKind;
}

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
    const NodeTexts& texts = TextsOf(element, kFlagTexts);
    const XmlNode node = Select(path);
    BOOL current = FALSE;
    Require(m_document.GetNodeValueBool(node, current), texts.readFailure, texts.NameOr(path));
    if ((current != FALSE) == wanted)
        return;
    Require(m_document.SetNodeValueLong(node, wanted), texts.writeFailure, texts.NameOr(path));
    m_changed = true;
}

void AcquisitionSettings::SetNumber(const std::string& element, long wanted)
{
    const std::string path = kRootPath + element;
    const NodeTexts& texts = TextsOf(element, kNumberTexts);
    const XmlNode node = Select(path);
    long current = 0;
    Require(m_document.GetNodeValueLong(node, current), texts.readFailure, texts.NameOr(path));
    if (current == wanted)
        return;
    Require(m_document.SetNodeValueLong(node, wanted), texts.writeFailure, texts.NameOr(path));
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
