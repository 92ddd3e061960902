#pragma once

#include "Control/QN3E_API.h"
#include "VerbContext.h"

#include "Platform/Dialog.h"

namespace omvi
{

/// Waits for a device that asks for its network configuration after being switched on. Ends with IDOK when there is
/// one, and leaves the session open in which it can be answered.
class CDlgBootservice : public Dialog
{
public:
    CDlgBootservice(VerbContext& context, CQN3E_API& api);

    bool IsCancelled() const { return m_cancelled || m_context.hostReleased; }
    const NetworkInfo& FoundDevice() const { return m_device; }

private:
    void OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void OnCommand(int controlId, int notification) override;
    HRESULT OnExecuteBootservice();
    HRESULT WaitUntilBootserviceEnd();

    VerbContext& m_context;
    CQN3E_API& m_api;
    NetworkInfo m_device;
    bool m_cancelled = false;
};

} // namespace omvi
