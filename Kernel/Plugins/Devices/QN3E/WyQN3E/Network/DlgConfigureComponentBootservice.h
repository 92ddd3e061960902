#pragma once

#include "Network/AddressDialog.h"

namespace omvi
{

/// Gives a new device its name and address, in the session in which it has asked for them. Ends with IDOK when the
/// device has taken them.
class CDlgConfigureComponentBootservice : public AddressDialog
{
public:
    CDlgConfigureComponentBootservice(VerbContext& context, CQN3E_API& api, NetworkInfo found);

    const NetworkInfo& Device() const { return m_device; }

private:
    void OnInitDialog() override;
    void OnCommand(int controlId, int notification) override;
    void OnCancel() override;
    int Apply() override;

    bool CheckName() const;
    bool CheckComplete() const;
    bool CheckClassRules() const;

    bool ConfigureNetworkBootservice();
    bool SaveVerified();
    bool SaveUnverified();
    bool CheckAfterRestart();

    CQN3E_API& m_api;
    NetworkInfo m_device;
};

} // namespace omvi
