#include "Network/DlgNetworkName.h"

#include "Messages.h"
#include "Resource.h"

#include "Platform/Text.h"
#include "Platform/Window.h"

namespace omvi
{

CDlgNetworkName::CDlgNetworkName(VerbContext& context, std::string currentName)
    : ConfigurationDialog{IDD_NETWORK_NAME, context}, m_name{std::move(currentName)}
{
}

void CDlgNetworkName::OnInitDialog()
{
    CenterOnScreen(Window());
    Texts().TranslateDialog(Window(), IDD_NETWORK_NAME, {IDC_CURRENT_NAME_LABEL, IDC_NEW_NAME_LABEL, IDOK, IDCANCEL});
    SetItemText(IDC_CURRENT_NAME, m_name);
    SetItemText(IDC_NEW_NAME, m_name);
    FocusItem(IDC_NEW_NAME);
}

void CDlgNetworkName::OnCommand(int controlId, int notification)
{
    if (controlId == IDC_NEW_NAME && notification == EN_CHANGE && IsWindowEnabled(Item(IDCANCEL)))
        EnableItem(IDOK, IsNew(ItemText(IDC_NEW_NAME)));
}

bool CDlgNetworkName::IsNew(const std::string& name) const
{
    return lstrcmpiA(name.c_str(), ItemText(IDC_CURRENT_NAME).c_str()) != 0;
}

bool CDlgNetworkName::TakeOverName()
{
    m_name = Trim(ItemText(IDC_NEW_NAME));
    SetItemText(IDC_NEW_NAME, m_name);
    if (!m_name.empty() && (!IsNew(m_name) || CheckNetworkName(m_name)))
        return true;
    SetItemText(IDC_NEW_NAME, m_name);
    return Reject(IDC_NEW_NAME);
}

int CDlgNetworkName::Apply()
{
    if (!TakeOverName())
        return kStayOpen;
    CQN3E_API api{m_context.devices};
    if (FAILED(api.ConnectService(m_context.request.deviceId)))
    {
        ShowError(Window(), IDS_NO_ANSWER);
        return kStayOpen;
    }
    const HRESULT renamed = api.SetNetworkName(m_name);
    api.Disconnect();
    if (FAILED(renamed))
    {
        ShowError(Window(), IDS_CONFIGURATION_FAILED, "Failed to send new network name to device.");
        return kStayOpen;
    }
    return IDOK;
}

} // namespace omvi
