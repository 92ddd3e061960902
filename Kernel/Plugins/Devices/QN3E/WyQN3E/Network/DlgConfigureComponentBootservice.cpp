#include "Network/DlgConfigureComponentBootservice.h"

#include "Log.h"
#include "Messages.h"
#include "Resource.h"

#include "Platform/Window.h"

namespace omvi
{
namespace
{

constexpr char kNotSavedDetails[] = "Couldn't save network information on device.";

struct ClassRule
{
    bool (*applies)(const std::string& address);
    bool (*isValidHost)(const std::string& address);
    bool (*isTooNarrow)(const std::string& mask);
};

constexpr ClassRule kClassRules[] = {
    {IsClassAAddress, IsValidClassAHost, HasLastThreeOctets255},
    {IsClassBAddress, IsValidClassBHost, HasLastTwoOctets255},
    {IsClassCAddress, IsValidClassCHost, HasLastThreeOctets255},
};

} // namespace

CDlgConfigureComponentBootservice::CDlgConfigureComponentBootservice(VerbContext& context, CQN3E_API& api,
                                                                     NetworkInfo found)
    : AddressDialog{IDD_NEW_COMPONENT, context}, m_api{api}, m_device{std::move(found)}
{
}

void CDlgConfigureComponentBootservice::OnInitDialog()
{
    CenterOnScreen(Window());
    Texts().TranslateDialog(Window(), IDD_NEW_COMPONENT,
                            {IDC_NAME_LABEL, IDC_CONFIGURATION_GROUP, IDC_ADDRESS_LABEL, IDC_MASK_LABEL,
                             IDC_GATEWAY_LABEL, IDOK, IDCANCEL});
    SetItemText(IDC_NAME, m_device.name);
    ShowFields(m_context.devices.SuggestNextAddress());
    FocusItem(IDC_NAME);
}

void CDlgConfigureComponentBootservice::OnCommand(int controlId, int notification)
{
    if (controlId == IDC_ADDRESS && notification == EN_KILLFOCUS && IsValidIPAddress(ReadAddress(IDC_ADDRESS)))
        ShowAddress(IDC_MASK, ClassDefaultSubnetMask(ReadAddress(IDC_ADDRESS)));
}

void CDlgConfigureComponentBootservice::OnCancel()
{
    AddressDialog::OnCancel();
    if (IsCancelled())
        LogInformation("CDlgConfigureComponentBootservice::OnCancel() Configure device was cancelled by user.");
}

int CDlgConfigureComponentBootservice::Apply()
{
    m_device.name = ItemText(IDC_NAME);
    m_device.ip = ReadFields();
    if (!CheckName() || !CheckComplete() || !CheckClassRules() || !IsFree(m_device.ip.address) ||
        !PassesSegmentTest(m_device.ip))
        return kStayOpen;
    return ConfigureNetworkBootservice() ? IDOK : IDCANCEL;
}

bool CDlgConfigureComponentBootservice::CheckName() const
{
    std::string name = m_device.name;
    return (!name.empty() && CheckNetworkName(name)) || Reject(IDC_NAME);
}

bool CDlgConfigureComponentBootservice::CheckComplete() const
{
    const auto& [address, mask, gateway] = m_device.ip;
    if (!IsValidIPAddress(address))
        return Reject(IDC_ADDRESS);
    if (!IsValidIPAddress(mask))
        return Reject(IDC_MASK);
    if (IsValidIPAddress(gateway))
        return true;
    ShowAddress(IDC_GATEWAY, DefaultGateway(address, mask));
    return Reject(IDC_GATEWAY);
}

bool CDlgConfigureComponentBootservice::CheckClassRules() const
{
    const IpSettings& ip = m_device.ip;
    for (const ClassRule& rule : kClassRules)
        if (rule.applies(ip.address) && (!rule.isValidHost(ip.address) || rule.isTooNarrow(ip.mask)))
        {
            ShowError(Window(), IDS_INVALID_ADDRESS);
            return Reject(rule.isValidHost(ip.address) ? IDC_MASK : IDC_ADDRESS);
        }
    return true;
}

bool CDlgConfigureComponentBootservice::ConfigureNetworkBootservice()
{
    if (FAILED(m_api.UDPSetNetworkConfig(m_device, m_context.devices.GetNetworkConfigTimeout())))
        return FailConfiguration(
            m_api, "ConfigureNetworkBootservice returns error code:", "Couldn't send network information to device.");
    if (!(m_context.settings.verifiesNetworkConfiguration ? SaveVerified() : SaveUnverified()))
        return false;
    if (const HRESULT result = m_api.Disconnect(); FAILED(result))
        LogError("Disconnect returns error code: 0x%08X", Hex(result));
    return CheckAfterRestart();
}

bool CDlgConfigureComponentBootservice::SaveVerified()
{
    m_api.Disconnect();
    WaitForDevice(m_device.configurationSeconds);
    if (!Verify(m_api, m_device, {}))
        return false;
    if (FAILED(m_api.SaveNetworkConfig()))
        return FailConfiguration(m_api, "Couldn't save new network information on device. Error:", kNotSavedDetails);
    return true;
}

bool CDlgConfigureComponentBootservice::SaveUnverified()
{
    if (FAILED(m_api.SaveNetworkConfig()))
        return FailConfiguration(m_api, "SaveNetworkConfig returns error code:", kNotSavedDetails);
    WaitForDevice(m_device.configurationSeconds);
    return true;
}

bool CDlgConfigureComponentBootservice::CheckAfterRestart()
{
    if (!Ask(Window(), Text(IDS_WAS_DEVICE_RESTARTED), MB_ICONINFORMATION))
        LogInformation("Device has not been restarted after bootservice. Connect attempt will not be carried out.");
    else if (!m_context.settings.verifiesNetworkConfiguration)
        LogInformation("A flag is disabled. Connect attempt after bootservice will not be carried out.");
    else if (!Verify(m_api, m_device, {.occasion = " after restart"}))
        return false;
    else if (const HRESULT result = m_api.Disconnect(); FAILED(result))
        LogError("Disconnect returns error code after restart: 0x%08X", Hex(result));
    return true;
}

} // namespace omvi
