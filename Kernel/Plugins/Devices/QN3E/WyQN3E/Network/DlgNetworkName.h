#pragma once

#include "Network/ConfigurationDialog.h"

namespace omvi
{

/// Gives a registered device a new network name. Ends with IDOK when the device has taken it.
class CDlgNetworkName : public ConfigurationDialog
{
public:
    CDlgNetworkName(VerbContext& context, std::string currentName);

    const std::string& Name() const { return m_name; }

private:
    void OnInitDialog() override;
    void OnCommand(int controlId, int notification) override;
    int Apply() override;
    bool IsNew(const std::string& name) const;
    bool TakeOverName();

    std::string m_name;
};

} // namespace omvi
