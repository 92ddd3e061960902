#pragma once

#include "Network/ConfigurationDialog.h"

namespace omvi
{

/// What the dialogs for a new and for a registered device share: the fields for address, mask and gateway, and the
/// steps with which a device is moved there.
class AddressDialog : public ConfigurationDialog
{
protected:
    /// How one of the verifications words its failures.
    struct Wording
    {
        const char* logPrefix = "";
        const char* occasion = "";
        const char* noInformation = "Couldn't get network information on new ip address from device.";
    };

    using ConfigurationDialog::ConfigurationDialog;

    /// A blank field reads as 0.0.0.0.
    std::string ReadAddress(int controlId) const;
    void ShowAddress(int controlId, const std::string& address) const;
    IpSettings ReadFields() const;
    void ShowFields(const IpSettings& ip) const;

    /// These tell the user why not.
    bool IsFree(const std::string& address) const;
    bool PassesSegmentTest(const IpSettings& ip) const;

    /// Gives the device the time to adopt its settings, with the progress bar.
    void WaitForDevice(int seconds) const;

    /// Connects to the device at its new address and compares its settings. Returns them and stays connected, or
    /// tells the user.
    std::optional<NetworkInfo> Verify(CQN3E_API& api, const NetworkInfo& wanted, const Wording& wording) const;

    /// Disconnects, logs "<logLine> 0x<E_FAIL>", shows that the device could not be configured, and returns false.
    bool FailConfiguration(CQN3E_API& api, const std::string& logLine, const std::string& details) const;
};

} // namespace omvi
