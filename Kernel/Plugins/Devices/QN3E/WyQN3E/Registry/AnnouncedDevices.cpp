// Entering the devices that have announced themselves into config.xml.

#include "Control/QN3E_API.h"
#include "Log.h"
#include "Registry/DeviceManager.h"
#include "Registry/UniqueName.h"

#include "Common/Plugin/TakeType.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

/// Whether no device but `id` has that name in that attribute.
bool NameUniqueInXMLDoc(const std::vector<XmlView>& records, const char* attribute, const std::string& name,
                        const std::string& id)
{
    for (const XmlView& record : records)
        if (record.Attribute(attribute) == name && !EqualsIgnoreCase(record.Text("id"), id))
        {
            LogError("CDeviceManager::NameUniqueInXMLDoc() '%s' already used\n", name.c_str());
            return false;
        }
    LogInformation("CDeviceManager::NameUniqueInXMLDoc() name '%s' already unique\n", name.c_str());
    return true;
}

void Trace(const char* what, const std::string& id, const std::string& name)
{
    OutputDebugStringA(Format("### %s DeviceID: '%s' DeviceName: '%s' ###", what, id.c_str(), name.c_str()).c_str());
}

} // namespace

void CDeviceManager::AddZeroConfDevices()
{
    LogInformation("CDeviceManager::AddZeroConfDevices()");
    for (const CZeroConfDevice& device : m_browser.Devices())
        if (!device.mac.empty() && IsValidIPAddress(device.address))
            AddZeroConfDevice(device);
}

void CDeviceManager::AddZeroConfDevice(const CZeroConfDevice& device)
{
    const XmlView config = LoadConfig();
    if (!config)
        return;
    const std::vector<XmlView> records = config.Children("DEVICE");
    const std::string id = MakeDeviceId(device.mac);
    const std::optional<std::string> knownName = config.ChildWith("DEVICE", "id", id).Attribute("display");
    const std::string name = knownName.value_or(device.serviceName);
    Trace(knownName ? "Device already known in config xml:" : "Device not known in config xml:    ", id, name);

    if (!NameUniqueInXMLDoc(records, "servicename", name, id))
    {
        Trace("DeviceName is not unique in config xml.", id, name);
        LogInformation("CDeviceManager::AddZeroConfDevices() Device Name is not unique\n");
        const std::string newName = NextFreeName(name, [&](const std::string& candidate) {
            return !NameUniqueInXMLDoc(records, "servicename", candidate, id) ||
                   !NameUniqueInXMLDoc(records, "display", candidate, id);
        });
        if (!RenameDevice(device, name, newName))
            return; // It gets another try with the next query.
    }
    // A renamed device keeps its old name here until it announces the new one.
    if (FAILED(SaveZeroConfDevice(device)))
        LogInformation("CDeviceManager::AddZeroConfDevices() Modality couldn't be saved in configuration");
}

bool CDeviceManager::RenameDevice(const CZeroConfDevice& device, const std::string& oldName,
                                  const std::string& newName) const
{
    CQN3E_API api{*this};
    if (FAILED(api.StatusportGetDeviceState({}, device.address)) || !api.IsDeviceReady())
        return false;
    if (FAILED(api.SendConnect(device.address, kServiceMode)))
    {
        LogError("CDeviceManager::AddZeroConfDevices() ConnectServiceIP failed on '%s'", device.address.c_str());
        return false;
    }
    LogInformation("CDeviceManager::AddZeroConfDevices() Renaming device with name '%s'\n", oldName.c_str());
    if (FAILED(api.SetNetworkName(newName)))
    {
        LogError("CDeviceManager::AddZeroConfDevices() Renaming device with name '%s' failed\n", oldName.c_str());
        return false;
    }
    if (FAILED(api.Disconnect()))
    {
        LogError("CDeviceManager::AddZeroConfDevices() Disconnect failed on '%s'", device.address.c_str());
        return false;
    }
    LogInformation("CDeviceManager::AddZeroConfDevices() Renamed device with name '%s' to '%s' succeeded\n",
                   oldName.c_str(), newName.c_str());
    return true;
}

HRESULT CDeviceManager::SaveZeroConfDevice(const CZeroConfDevice& device)
{
    return AddOrOverwriteRecord(MakeDeviceId(device.mac), {{"devicesearchtype", "ZEROCONF"},
                                                           {"servicename", device.serviceName},
                                                           {"zeroconfid", device.fullName},
                                                           {"hosttarget", device.hostTarget},
                                                           {"domain", device.domain},
                                                           {"display", device.serviceName},
                                                           {"devicetype", std::to_string(kIntraoralDeviceType)},
                                                           {"type", kIntraoralKind},
                                                           {"requiredspace", "8192"},
                                                           {"lastip", device.address},
                                                           {"port", std::to_string(device.port)},
                                                           {"mac", device.mac}});
}

} // namespace omvi
