#include "Registry/DeviceManager.h"

#include "Control/QN3E_API.h"
#include "DateTime.h"
#include "Log.h"

#include "Common/Config/ConfigFile.h"
#include "Common/Plugin/TakeType.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

constexpr char kServiceType[] = "_korvelxray._tcp";
constexpr DWORD kAnnouncementPauseMs = 100;
constexpr char kFactoryAddress[] = "192.168.15.101";
constexpr uint32_t kLastUsableOctet = 254;
constexpr int kDefaultNetworkConfigTimeout = 40;
constexpr double kHourInDays = 1.0 / 24;

const char* FlagText(bool flag)
{
    return flag ? "1" : "0";
}

XmlView RecordIn(CDOMDocument2& config, const std::string& id)
{
    return XmlView{config.GetDocumentElement()}.ChildWith("DEVICE", "id", id);
}

XmlElement FoundOrAppended(CDOMDocument2& config, const XmlView& found, const XmlNode& parent, const char* name)
{
    return found ? found.Element() : XmlElement{config.InsertDataNode(parent, name)};
}

} // namespace

bool CDeviceManager::Start()
{
    LogInformation("CDeviceManager::Start() called...");
    return m_browser.Browse(kServiceType);
}

void CDeviceManager::Stop()
{
    m_browser.Stop();
}

void CDeviceManager::RestartBrowser()
{
    LogInformation("Restarting ZeroConf browser after network configuration...");
    Stop();
    Start();
    LogInformation("Restarting ZeroConf browser after network configuration... Done.");
}

XmlView CDeviceManager::LoadConfig() const
{
    CDOMDocument2Ex config;
    return ConfigFile{m_settings.configFile}.Load(config) ? XmlView{config.GetDocumentElement()} : XmlView{};
}

HRESULT CDeviceManager::ChangeRecord(const std::string& id, const RecordEdit& edit)
{
    const bool saved = ConfigFile{m_settings.configFile}.Change([&](CDOMDocument2Ex& config) {
        const XmlView record = RecordIn(config, id);
        return record && edit(config, record);
    });
    return saved ? S_OK : E_FAIL;
}

HRESULT CDeviceManager::SetModalityAttributes(const std::string& id, const XmlAttributes& attributes)
{
    return ChangeRecord(id, [&](CDOMDocument2Ex& config, const XmlView& record) {
        return SetAttributes(config, record.Element(), attributes);
    });
}

HRESULT CDeviceManager::AddOrOverwriteRecord(const std::string& id, const XmlAttributes& attributes)
{
    const bool saved = ConfigFile{m_settings.configFile}.Change([&](CDOMDocument2Ex& config) {
        const XmlElement record = FoundOrAppended(config, RecordIn(config, id), nullptr, "DEVICE");
        return SetAttributes(config, record, {{"id", id}}) && SetAttributes(config, record, attributes);
    });
    return saved ? S_OK : E_FAIL;
}

std::string CDeviceManager::MakeDeviceId(const std::string& key) const
{
    return ToUpper(m_settings.classId + '_' + key);
}

HRESULT CDeviceManager::AddNewDevice(const std::string& mac, const std::string& display, const IpSettings& ip)
{
    if (display.empty())
        return E_INVALIDARG;
    const std::string id = MakeDeviceId(mac.empty() || mac == "0" ? display : mac);
    LogInformation("CDeviceManager::AddNewDevice() adding device with id: '%s'; display: '%s'; IP-address: '%s'",
                   id.c_str(), display.c_str(), ip.address.c_str());
    return AddOrOverwriteRecord(id, {{"devicesearchtype", "MANUAL"},
                                     {"servicename", ""},
                                     {"zeroconfid", ""},
                                     {"hosttarget", ""},
                                     {"domain", ""},
                                     {"display", display},
                                     {"devicetype", std::to_string(kIntraoralDeviceType)},
                                     {"type", kIntraoralKind},
                                     {"requiredspace", "1000"},
                                     {"lastip", ip.address},
                                     {"port", kCommandPort},
                                     {"subnetmask", ip.mask},
                                     {"gateway", ip.gateway},
                                     {"dhcp", FlagText(false)},
                                     {"mac", mac}});
}

HRESULT CDeviceManager::DeleteModality(const std::string& id)
{
    const XmlView config = LoadConfig();
    if (config && !config.ChildWith("DEVICE", "id", id))
    {
        LogInformation("CDeviceManager::DeleteModality() couldn't find modality node with id: '%s'; ", id.c_str());
        return S_OK;
    }
    const auto remove = [](CDOMDocument2Ex& file, const XmlView& record) { return file.DeleteNode(record.Element()); };
    if (FAILED(ChangeRecord(id, remove)))
        return E_FAIL;
    Stop();
    Start();
    Sleep(kAnnouncementPauseMs);
    LogInformation("CDeviceManager::DeleteModality() deleted modality with id: '%s'; ", id.c_str());
    return S_OK;
}

std::optional<std::string> CDeviceManager::GetModalityIP(const std::string& id) const
{
    const XmlView record = FindRecord(id);
    if (record.Flag("dhcp"))
    {
        if (const std::optional<CZeroConfDevice> announced = m_browser.FindDeviceByMAC(record.Text("mac")))
            return announced->address;
        LogWarning("CDeviceManager::GetModalityIP() couldn't find device with id = '%s'", id.c_str());
    }
    return record.Attribute("lastip");
}

std::optional<std::string> CDeviceManager::GetModalityMAC(const std::string& id) const
{
    return FindRecord(id).Attribute("mac");
}

std::optional<std::string> CDeviceManager::GetModalityDisplay(const std::string& id) const
{
    return FindRecord(id).Attribute("display");
}

HRESULT CDeviceManager::SetModalityDisplay(const std::string& id, const std::string& display)
{
    return SetModalityAttributes(id, {{"display", display}});
}

HRESULT CDeviceManager::SetModalityNetwork(const std::string& id, const IpSettings& ip, int deviceType)
{
    return SetModalityAttributes(id, {{"dhcp", FlagText(ip.address == kNoAddress)},
                                      {"lastip", ip.address},
                                      {"gateway", ip.gateway},
                                      {"subnetmask", ip.mask},
                                      {"devicetype", std::to_string(deviceType)}});
}

HRESULT CDeviceManager::SetModalitySpecialInfo(const std::string& id, const std::string& name, const std::string& value)
{
    return ChangeRecord(id, [&](CDOMDocument2Ex& config, const XmlView& record) {
        const XmlView infos{FoundOrAppended(config, record.Child("SPECIALINFOS"), record.Element(), "SPECIALINFOS")};
        return infos && SetAttributes(config,
                                      FoundOrAppended(config, infos.ChildWith("SPECIALINFO", "name", name),
                                                      infos.Element(), "SPECIALINFO"),
                                      {{"name", name}, {"value", value}});
    });
}

void CDeviceManager::UpdateNetworkInfo(const std::string& id, bool onlyWhenOld)
{
    if (onlyWhenOld)
    {
        const XmlView record = FindRecord(id);
        const std::optional<OleDate> last =
            ParseDateTime(record.Attribute("lastupdate").value_or("1999-01-01T00:00:00"));
        if (!record || !last)
            return;
        if (OleDate::Now().days - last->days < kHourInDays)
            return OutputDebugStringA("Skipping update of networkinfos.");
    }
    OutputDebugStringA("Getting networkinfos.");
    if (const std::optional<NetworkInfo> network = CQN3E_API{*this}.StatusportGetNetworkInfoExtended(id))
        SetModalityAttributes(id, {{"dhcp", FlagText(network->dhcp)},
                                   {"lastip", network->ip.address},
                                   {"gateway", network->ip.gateway},
                                   {"subnetmask", network->ip.mask},
                                   {"lastupdate", FormatNow(kIsoDateTime)}});
}

bool CDeviceManager::IsIPAddressInUse(const std::string& address) const
{
    return bool{LoadConfig().ChildWith("DEVICE", "lastip", address)};
}

IpSettings CDeviceManager::SuggestNextAddress() const
{
    uint32_t highest = 0;
    IpSettings next;
    for (const XmlView& record : LoadConfig().Children("DEVICE[@lastip and @subnetmask and @gateway]"))
    {
        const uint32_t address = ParseIPAddress(record.Text("lastip")).value_or(0);
        if (address <= highest)
            continue;
        highest = address;
        next = {AddressToText(address + 1), record.Text("subnetmask"), record.Text("gateway")};
    }
    if (highest == 0 || (highest & 0xFF) >= kLastUsableOctet)
        next = {kFactoryAddress, ClassDefaultSubnetMask(kFactoryAddress), kNoAddress};
    if (next.gateway == kNoAddress)
        next.gateway = DefaultGateway(next.address, next.mask);
    return next;
}

int CDeviceManager::GetNetworkConfigTimeout() const
{
    const XmlView config = LoadConfig();
    if (const XmlView network = config.Child("NETWORKCONFIG"))
        return network.Number("timeout");
    if (config)
        LogError("CDeviceManager::GetNetworkConfigTimeout() Couldn't find NETWORKCONFIG node");
    else
        LogError("CDeviceManager::GetNetworkConfigTimeout() Couldn't load configuration file '%s'",
                 m_settings.configFile.c_str());
    return kDefaultNetworkConfigTimeout;
}

std::string CDeviceManager::GetLastSelectedSUI() const
{
    const XmlView config = LoadConfig();
    if (!config)
        LogError("CDeviceManager::GetLastSelectedSUI() Couldn't load configuration file '%s'",
                 m_settings.configFile.c_str());
    return config.Child("SWUPDATE").Text("lastselectedsui");
}

HRESULT CDeviceManager::SaveLastSelectedSUI(const std::string& path)
{
    if (m_settings.configFile.empty())
    {
        LogError("CDeviceManager::SaveLastSelectedSUI() configuration filename is empty");
        return E_INVALIDARG;
    }
    const bool saved = ConfigFile{m_settings.configFile}.Change([&](CDOMDocument2Ex& config) {
        const XmlView found{config.selectSingleNode("/CONFIG/SWUPDATE")};
        return SetAttributes(config, FoundOrAppended(config, found, nullptr, "SWUPDATE"), {{"lastselectedsui", path}});
    });
    if (!saved)
        LogError("CDeviceManager::SaveLastSelectedSUI() couldn't save updated configuration file");
    return saved ? S_OK : E_FAIL;
}

} // namespace omvi
