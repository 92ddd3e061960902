#pragma once

#include "Network/AddressDialog.h"

namespace omvi
{

/// Changes the address of a registered device, or leaves it to DHCP. Ends with IDOK when device and record have it.
class CDlgConfigureComponent : public AddressDialog
{
public:
    explicit CDlgConfigureComponent(VerbContext& context);

private:
    void OnInitDialog() override;
    void OnCommand(int controlId, int notification) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int Apply() override;

    void UpdateControls() const;
    void OnAddressLeft();
    bool CheckComplete(const IpSettings& ip) const;

    bool ConfigureNetworkTCP(const IpSettings& ip, bool verify) const;
    bool SaveVerified(CQN3E_API& api, NetworkInfo& network) const;
    bool SaveUnverified(CQN3E_API& api, const NetworkInfo& network) const;

    NetworkInfo m_current;
    std::string m_lastAddress; ///< To which mask and gateway were last fitted.
};

} // namespace omvi
