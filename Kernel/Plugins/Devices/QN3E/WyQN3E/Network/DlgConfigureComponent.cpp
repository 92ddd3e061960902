#include "Network/DlgConfigureComponent.h"

#include "Log.h"
#include "Messages.h"
#include "Resource.h"

#include "Platform/WaitCursor.h"
#include "Platform/Window.h"

#include <commctrl.h>

namespace omvi
{
namespace
{

const std::string kLogPrefix = "CDlgConfigureComponent::ConfigureNetworkTCP() ";

/// With the defaults for a missing mask and gateway.
IpSettings Completed(IpSettings ip)
{
    if (!IsValidIPAddress(ip.mask))
        ip.mask = ClassDefaultSubnetMask(ip.address);
    if (!IsValidIPAddress(ip.gateway))
        ip.gateway = DefaultGateway(ip.address, ip.mask);
    return ip;
}

bool Fail(const char* logLine)
{
    LogError("%s%s", kLogPrefix.c_str(), logLine);
    return false;
}

bool FailWithCode(const char* command)
{
    LogError("%s%s returns error code: 0x%08x", kLogPrefix.c_str(), command, Hex(E_FAIL));
    return false;
}

} // namespace

CDlgConfigureComponent::CDlgConfigureComponent(VerbContext& context) : AddressDialog{IDD_CONFIGURE_COMPONENT, context}
{
}

void CDlgConfigureComponent::OnInitDialog()
{
    const WaitCursor waiting;
    CenterOnScreen(Window());
    const std::optional<NetworkInfo> current =
        CQN3E_API{m_context.devices}.StatusportGetNetworkInfoExtended(m_context.request.deviceId);
    if (!current)
    {
        LogWarning("CDlgConfigureComponent::OnInitDialog() Couldn't get network information from device.");
        ShowError(Window(), IDS_NO_CONNECTION);
        return End(IDCANCEL);
    }
    m_current = *current;
    m_lastAddress = m_current.ip.address;

    Texts().TranslateDialog(Window(), IDD_CONFIGURE_COMPONENT,
                            {IDC_NAME_LABEL, IDC_CURRENT_GROUP, IDC_CURRENT_DHCP, IDC_CURRENT_ADDRESS_LABEL,
                             IDC_CURRENT_MASK_LABEL, IDC_CURRENT_GATEWAY_LABEL, IDC_CONFIGURATION_GROUP, IDC_DHCP,
                             IDC_ADDRESS_LABEL, IDC_MASK_LABEL, IDC_GATEWAY_LABEL, IDOK, IDCANCEL});
    SetItemText(IDC_NAME, m_current.name);
    SetChecked(IDC_CURRENT_DHCP, m_current.dhcp);
    ShowAddress(IDC_CURRENT_ADDRESS, m_current.ip.address);
    ShowAddress(IDC_CURRENT_MASK, m_current.ip.mask);
    ShowAddress(IDC_CURRENT_GATEWAY, m_current.ip.gateway);
    SetChecked(IDC_DHCP, m_current.dhcp);
    ShowFields(Completed(m_current.ip));
    UpdateControls();
}

void CDlgConfigureComponent::OnCommand(int controlId, int notification)
{
    if (controlId == IDC_ADDRESS && notification == EN_KILLFOCUS)
        OnAddressLeft();
    if (controlId == IDC_DHCP || controlId == IDC_ADDRESS || controlId == IDC_MASK || controlId == IDC_GATEWAY)
        UpdateControls();
}

std::optional<LRESULT> CDlgConfigureComponent::OnMessage(UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == IPN_FIELDCHANGED)
        UpdateControls();
    return std::nullopt;
}

void CDlgConfigureComponent::UpdateControls() const
{
    const bool dhcp = IsChecked(IDC_DHCP);
    const bool isBusy = !IsWindowEnabled(Item(IDCANCEL));
    EnableItem(IDOK, !isBusy && (dhcp != m_current.dhcp || ReadFields() != m_current.ip));
    for (const int field : {IDC_ADDRESS, IDC_MASK, IDC_GATEWAY})
        EnableItem(field, !dhcp);
}

void CDlgConfigureComponent::OnAddressLeft()
{
    const std::string address = ReadAddress(IDC_ADDRESS);
    if (std::exchange(m_lastAddress, address) != address)
        ShowFields(Completed({.address = address}));
}

int CDlgConfigureComponent::Apply()
{
    const bool dhcp = IsChecked(IDC_DHCP);
    const IpSettings ip = dhcp ? IpSettings{kNoAddress, kNoAddress, kNoAddress} : ReadFields();
    m_lastAddress = ReadAddress(IDC_ADDRESS);
    if (!dhcp &&
        (!CheckComplete(ip) || (ip.address != m_current.ip.address && !IsFree(ip.address)) || !PassesSegmentTest(ip)))
        return kStayOpen;

    // With DHCP there is no telling where to find the device.
    if (!ConfigureNetworkTCP(ip, !dhcp && m_context.settings.verifiesNetworkConfiguration))
    {
        ShowError(Window(), IDS_NO_CONNECTION);
        return kStayOpen;
    }
    if (dhcp)
        LogInformation("Was the device restarted after dhcp configuration? Answer from user: '%s'",
                       Ask(Window(), Text(IDS_WAS_DEVICE_RESTARTED), MB_ICONINFORMATION) ? "YES" : "NO");
    return IDOK;
}

bool CDlgConfigureComponent::CheckComplete(const IpSettings& ip) const
{
    if (!IsValidIPAddress(ip.address))
        return Reject(IDC_ADDRESS);
    if (IsValidIPAddress(ip.mask) && IsValidIPAddress(ip.gateway))
        return true;
    ShowFields(Completed(ip));
    return Reject(IsValidIPAddress(ip.mask) ? IDC_GATEWAY : IDC_MASK);
}

bool CDlgConfigureComponent::ConfigureNetworkTCP(const IpSettings& ip, bool verify) const
{
    CDeviceManager& devices = m_context.devices;
    const std::string& deviceId = m_context.request.deviceId;
    CQN3E_API api{devices};
    if (FAILED(api.ConnectService(deviceId)))
        return Fail("Service connection could not be established");
    const std::optional<std::string> mac = devices.GetModalityMAC(deviceId);
    if (!mac)
        return Fail("Couldn't determine ethernet address of device. Can't actualize network infos.");
    const std::optional<std::string> name = devices.GetModalityDisplay(deviceId);
    if (!name)
        return Fail("Couldn't determine name of device. Can't actualize network infos.");

    NetworkInfo network{.mac = *mac, .name = *name, .ip = ip};
    const std::optional<int> seconds = api.SetNetworkConfig(network, devices.GetNetworkConfigTimeout());
    if (!seconds)
        return FailWithCode("ConfigureNetwork");
    network.configurationSeconds = *seconds;
    if (!(verify ? SaveVerified(api, network) : SaveUnverified(api, network)))
        return false;

    if (FAILED(devices.SetModalityNetwork(deviceId, ip, network.deviceType)))
        return FailConfiguration(api,
                                 kLogPrefix + "SaveNetworkConfig couldn't actualize WyQN3E XML configuration. Error:",
                                 "Couldn't save new network information in configuration files.");
    return true;
}

bool CDlgConfigureComponent::SaveVerified(CQN3E_API& api, NetworkInfo& network) const
{
    api.Disconnect();
    WaitForDevice(network.configurationSeconds);
    const std::optional<NetworkInfo> reported =
        Verify(api, network,
               {.logPrefix = kLogPrefix.c_str(),
                .noInformation = "Couldn't get network information on new IP-address from device."});
    if (!reported)
        return false;
    network.deviceType = reported->deviceType;
    if (FAILED(api.SaveNetworkConfig()))
        return FailConfiguration(api, kLogPrefix + "Couldn't save new network information on device. Error:",
                                 "Couldn't save new network information on device.");
    api.Disconnect();
    return true;
}

bool CDlgConfigureComponent::SaveUnverified(CQN3E_API& api, const NetworkInfo& network) const
{
    if (FAILED(api.SaveNetworkConfig()))
        return FailWithCode("SaveNetworkConfig");
    api.Disconnect();
    WaitForDevice(network.configurationSeconds);
    return true;
}

} // namespace omvi
