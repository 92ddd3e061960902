#pragma once

#include "Control/QN3E_API.h"
#include "VerbContext.h"

#include "Platform/Dialog.h"

namespace omvi
{

/// A dialog whose OK checks the input and then changes a setting of a device. Meanwhile it cannot be left.
class ConfigurationDialog : public Dialog
{
public:
    bool IsCancelled() const { return m_cancelled || m_context.hostReleased; }

protected:
    ConfigurationDialog(int templateId, VerbContext& context) : Dialog{templateId}, m_context{context} {}

    /// What OK does. Returns the dialog's end code, or `kStayOpen`.
    virtual int Apply() = 0;
    static constexpr int kStayOpen = 0;

    void OnCancel() override;

    /// Puts the user back into a field, and returns false.
    bool Reject(int controlId) const;
    /// Whether the sensor management takes `name` as it is. If not the user is told, and `name` becomes its proposal.
    bool CheckNetworkName(std::string& name) const;

    VerbContext& m_context;

private:
    void OnOK() override;
    void EnableButtons(bool enabled) const;

    bool m_cancelled = false;
};

} // namespace omvi
