#include "Network/ConfigurationDialog.h"

#include "Messages.h"
#include "Resource.h"

#include "Common/Host/TelmaqConnector.h"
#include "Platform/WaitCursor.h"

namespace omvi
{

void ConfigurationDialog::OnOK()
{
    if (!IsWindowEnabled(Item(IDOK)) || !IsWindowEnabled(Item(IDCANCEL)))
        return;
    const WaitCursor waiting;
    EnableButtons(false);
    if (const int end = Apply(); end != kStayOpen)
        return End(end);
    EnableButtons(true);
    if (!IsChild(Window(), GetFocus()))
        FocusItem(IDOK);
}

void ConfigurationDialog::OnCancel()
{
    if (!IsWindowEnabled(Item(IDCANCEL)))
        return;
    m_cancelled = true;
    End(IDCANCEL);
}

void ConfigurationDialog::EnableButtons(bool enabled) const
{
    EnableItem(IDOK, enabled);
    EnableItem(IDCANCEL, enabled);
}

bool ConfigurationDialog::Reject(int controlId) const
{
    FocusItem(controlId);
    return false;
}

bool ConfigurationDialog::CheckNetworkName(std::string& name) const
{
    const std::string normal = CTelmaqConnector{}.NormalizeName(name);
    if (normal.empty())
    {
        ShowError(Window(), IDS_INVALID_INPUT, "The device name is invalid.");
        return false;
    }
    if (lstrcmpiA(normal.c_str(), name.c_str()) != 0)
    {
        ShowError(Window(), IDS_INVALID_NAME, "The device name contains invalid characters.");
        name = normal;
        return false;
    }
    return true;
}

} // namespace omvi
