#pragma once

#include "Network/IpRules.h"
#include "Registry/ZeroConfBrowser.h"
#include "Settings.h"
#include "XmlView.h"

#include "Common/Plugin/PluginDocuments.h"

#include <functional>

namespace omvi
{

/// The devices that the plug-in offers: the `DEVICE` records of config.xml, entered by hand or announced by DNS-SD.
/// The file is the only state. Each operation reads it afresh, so several processes can share it.
class CDeviceManager
{
public:
    explicit CDeviceManager(const Settings& settings) : m_settings{settings} {}

    // Browsing. After a restart no device is known until it announces itself again.

    bool Start();
    void Stop();
    void RestartBrowser();

    /// The `PLUGIN_INFO` document, after entering the announced devices into the file.
    std::string GetReserved();

    // The records

    /// Adds a device that was configured by hand, or overwrites its record.
    HRESULT AddNewDevice(const std::string& mac, const std::string& display, const IpSettings& ip);
    /// An unknown id is no error.
    HRESULT DeleteModality(const std::string& id);

    /// For a device that uses DHCP, the address under which it has announced itself.
    std::optional<std::string> GetModalityIP(const std::string& id) const;
    std::optional<std::string> GetModalityMAC(const std::string& id) const;
    std::optional<std::string> GetModalityDisplay(const std::string& id) const;

    HRESULT SetModalityDisplay(const std::string& id, const std::string& display);
    /// The address 0.0.0.0 means DHCP.
    HRESULT SetModalityNetwork(const std::string& id, const IpSettings& ip, int deviceType);
    HRESULT SetModalitySpecialInfo(const std::string& id, const std::string& name, const std::string& value);

    /// Asks the device for its network settings and records them; with `onlyWhenOld` at most once an hour.
    void UpdateNetworkInfo(const std::string& id, bool onlyWhenOld);

    bool IsIPAddressInUse(const std::string& address) const;
    /// The address after the highest one in use, or else the factory network's first.
    IpSettings SuggestNextAddress() const;

    // Other settings in the file

    int GetNetworkConfigTimeout() const;
    std::string GetLastSelectedSUI() const;
    HRESULT SaveLastSelectedSUI(const std::string& path);

private:
    using RecordEdit = std::function<bool(CDOMDocument2Ex&, const XmlView& record)>;

    /// The root element; none when the file cannot be loaded.
    XmlView LoadConfig() const;
    std::vector<XmlView> Records() const { return LoadConfig().Children("DEVICE"); }
    XmlView FindRecord(const std::string& id) const { return LoadConfig().ChildWith("DEVICE", "id", id); }
    HRESULT ChangeRecord(const std::string& id, const RecordEdit& edit);
    HRESULT SetModalityAttributes(const std::string& id, const XmlAttributes& attributes);
    HRESULT AddOrOverwriteRecord(const std::string& id, const XmlAttributes& attributes);
    std::string MakeDeviceId(const std::string& key) const;

    // AnnouncedDevices.cpp
    void AddZeroConfDevices();
    void AddZeroConfDevice(const CZeroConfDevice& device);
    bool RenameDevice(const CZeroConfDevice& device, const std::string& oldName, const std::string& newName) const;
    HRESULT SaveZeroConfDevice(const CZeroConfDevice& device);

    const Settings& m_settings;
    CZeroConfBrowser m_browser;
};

} // namespace omvi
