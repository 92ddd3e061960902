// The document from which VANTIRO learns the plug-in's verbs and devices.

#include "Log.h"
#include "Registry/DeviceManager.h"

#include "Common/Plugin/TakeType.h"
#include "Platform/Text.h"
#include "Platform/WaitCursor.h"

namespace omvi
{
namespace
{

struct Modality
{
    std::string id;
    std::string display;
    std::string state;
    std::string category;
    long requiredSpace;
    long shareRequired;
    IpSettings ip;
    std::string mac;
    bool dhcp;
};

struct PropertyNames
{
    const char* language;
    const char* mac;
    const char* address;
    const char* mask;
    const char* gateway;
};

constexpr PropertyNames kPropertyNames[] = {
    {"1033", "Ethernet-Address", "IP-Address", "Subnet Mask", "Default Gateway"},
    {"1031", "Ethernet-Adresse", "IP-Adresse", "Subnetz Maske", "Standard Gateway"},
};

Modality ModalityOf(const XmlView& record, const std::optional<CZeroConfDevice>& announced)
{
    return {.id = record.Text("id"),
            .display = record.Text("display"),
            .state = std::string{ModalityStateOf(announced ? announced->state : "")},
            .category = record.Text("type"),
            .requiredSpace = record.Number("requiredspace"),
            .shareRequired = 1,
            .ip = {record.Text("lastip"), record.Text("subnetmask"), record.Text("gateway")},
            .mac = record.Text("mac"),
            .dhcp = record.Flag("dhcp")};
}

std::vector<Modality> SimulatedModalities(const IniFile& ini)
{
    std::vector<Modality> modalities;
    for (int number = 1;; ++number)
    {
        const std::string section = Format("SimuDevice_%d", number);
        const std::string id = ini.ReadText(section, "DeviceID");
        if (id.empty())
            return modalities;
        modalities.push_back({.id = id,
                              .display = ini.ReadText(section, "Display", id),
                              .state = ini.ReadText(section, "State", "OK"),
                              .category = ini.ReadText(section, "Type", kIntraoralKind),
                              .requiredSpace = ini.ReadInt(section, "RequiredSpace", 1000000),
                              .shareRequired = ini.ReadInt(section, "ShareRequired", 1),
                              .ip = {ini.ReadText(section, "IPAddress"), ini.ReadText(section, "SubnetMask"),
                                     ini.ReadText(section, "Gateway")},
                              .mac = ini.ReadText(section, "MACAddress"),
                              .dhcp = ini.ReadInt(section, "DHCP", 0) != 0});
    }
}

void AppendDisplayProps(CDOMDocument2& info, const XmlElement& parent, const PropertyNames& names,
                        const Modality& modality)
{
    const XmlElement properties = AppendWithAttributes(info, parent, "DISPLAYPROPS", {{"lcid", names.language}});
    const auto addProp = [&](const char* name, const std::string& value) {
        AppendWithAttributes(info, properties, "PROP", {{"name", name}, {"value", value}});
    };
    const auto& [address, mask, gateway] = modality.ip;
    addProp(names.mac, modality.mac);
    addProp(names.address, address);
    if (!mask.empty())
        addProp(names.mask, mask);
    if (!gateway.empty())
        addProp(names.gateway, gateway);
    if (!mask.empty() && !gateway.empty())
        addProp("DHCP", modality.dhcp ? "1" : "0");
}

/// The first device of an id wins.
void AppendModality(CDOMDocument2& info, const Modality& modality)
{
    if (XmlView{info.GetDocumentElement()}.ChildWith("MODALITY", "id", modality.id))
        return;
    const XmlElement element = AppendWithAttributes(info, nullptr, "MODALITY",
                                                    {{"id", modality.id},
                                                     {"state", modality.state},
                                                     {"friendlyname", modality.display},
                                                     {"sharerequired", std::to_string(modality.shareRequired)}});
    AppendWithAttributes(info, element, "TYPE",
                         {{"category", modality.category}, {"requiredspace", std::to_string(modality.requiredSpace)}});
    for (const PropertyNames& names : kPropertyNames)
        AppendDisplayProps(info, element, names, modality);
}

} // namespace

std::string CDeviceManager::GetReserved()
{
    const WaitCursor waiting;
    LogInformation("Entering CDeviceManager::GetReserved()...");
    CDOMDocument2Ex info;
    if (!StartPluginInfo(info, "2.4",
                         {"doaccept", "doconst", "doservice", "dooem", "configure_name", "configure_network",
                          "add_new_modality", "delete_modality", "show_details", "show_details_ext", "doswupdate",
                          "dotemplate"}))
        return {};

    AddZeroConfDevices();
    for (const XmlView& record : Records())
    {
        const Modality modality = ModalityOf(record, m_browser.FindDeviceByMAC(record.Text("mac")));
        LogInformation("CDeviceManager::GetReserved() found device with id %s, display %s.", modality.id.c_str(),
                       modality.display.c_str());
        AppendModality(info, modality);
    }
    if (m_settings.IsSimulation())
        for (const Modality& modality : SimulatedModalities(m_settings.ini))
            AppendModality(info, modality);

    WriteCommunicationLog("Reserved query", info);
    if (!m_settings.configurationFolder.empty())
        info.Save(m_settings.configurationFolder + "lastreserved.xml");
    const std::string text = RootXml(info);
    LogInformation("CDeviceManager::GetReserved() returns:\n%s", text.c_str());
    return text;
}

} // namespace omvi
