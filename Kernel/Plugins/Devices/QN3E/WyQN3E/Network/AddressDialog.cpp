#include "Network/AddressDialog.h"

#include "Log.h"
#include "Messages.h"
#include "Resource.h"

#include "Platform/MessageLoop.h"
#include "Platform/Text.h"
#include "Platform/WaitCursor.h"

#include <commctrl.h>

#include <algorithm>

namespace omvi
{
namespace
{

constexpr int kStepsPerSecond = 10;

} // namespace

std::string AddressDialog::ReadAddress(int controlId) const
{
    DWORD address = 0;
    SendMessageA(Item(controlId), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    return AddressToText(address);
}

void AddressDialog::ShowAddress(int controlId, const std::string& address) const
{
    SendMessageA(Item(controlId), IPM_SETADDRESS, 0, ParseIPAddress(address).value_or(0));
}

IpSettings AddressDialog::ReadFields() const
{
    return {ReadAddress(IDC_ADDRESS), ReadAddress(IDC_MASK), ReadAddress(IDC_GATEWAY)};
}

void AddressDialog::ShowFields(const IpSettings& ip) const
{
    ShowAddress(IDC_ADDRESS, ip.address);
    ShowAddress(IDC_MASK, ip.mask);
    ShowAddress(IDC_GATEWAY, ip.gateway);
}

bool AddressDialog::IsFree(const std::string& address) const
{
    if (!m_context.devices.IsIPAddressInUse(address))
        return true;
    ShowError(Window(), IDS_ADDRESS_IN_USE);
    return false;
}

bool AddressDialog::PassesSegmentTest(const IpSettings& ip) const
{
    if (!m_context.settings.testsNetworkSegment)
        return true;
    if (!MaskMatchesAddressClass(ip.address, ip.mask) && Ask(Window(), Text(IDS_USE_DEFAULT_MASK)))
    {
        ShowAddress(IDC_MASK, ClassDefaultSubnetMask(ip.address));
        return false; // The user confirms the new mask with OK.
    }

    const std::vector<std::string> own = GetLocalIPAddresses();
    if (own.empty())
        return Ask(Window(), Text(IDS_NO_LOCAL_ADDRESS));
    const bool isOffline = IsLoopbackAddress(own.front());
    if (isOffline ||
        std::ranges::any_of(own, [&](const auto& local) { return IsSameSegment(local, ip.address, ip.mask); }))
        return true;
    ShowError(Window(), IDS_OTHER_SEGMENT, "Unreachable IP address specified.");
    return false;
}

void AddressDialog::WaitForDevice(int seconds) const
{
    const int steps = seconds * kStepsPerSecond;
    SendMessageA(Item(IDC_PROGRESS), PBM_SETRANGE32, 0, steps);
    for (int step = 1; step <= steps; ++step)
    {
        SendMessageA(Item(IDC_PROGRESS), PBM_SETPOS, step, 0);
        PumpMessages(Window());
        const WaitCursor waiting;
        Sleep(1000 / kStepsPerSecond);
    }
}

std::optional<NetworkInfo> AddressDialog::Verify(CQN3E_API& api, const NetworkInfo& wanted,
                                                 const Wording& wording) const
{
    const auto fail = [&](const char* what, const char* details) {
        FailConfiguration(api, Format("%s%s%s. Error:", wording.logPrefix, what, wording.occasion), details);
        return std::nullopt;
    };
    if (FAILED(api.SendConnect(wanted.ip.address, kServiceMode)))
        return fail("Couldn't connect on new ip address", "Couldn't connect on new ip address.");
    const std::optional<NetworkInfo> reported = api.GetNetworkInfo(wanted.mac);
    if (!reported)
        return fail("Couldn't GetNetworkInfo on new ip address", wording.noInformation);
    if (reported->ip != wanted.ip)
        return fail("Device has a different configuration at validation comparison",
                    "The new device configuration could not be verified. The device has different parameters.");
    return reported;
}

bool AddressDialog::FailConfiguration(CQN3E_API& api, const std::string& logLine, const std::string& details) const
{
    api.Disconnect();
    LogError("%s 0x%08x", logLine.c_str(), Hex(E_FAIL));
    ShowError(Window(), IDS_CONFIGURATION_FAILED, details);
    return false;
}

} // namespace omvi
