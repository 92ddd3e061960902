#pragma once

#include "Platform/Dialog.h"

namespace omvi
{

/// Asks for VANTIRO's folder.
class CHxlinkConfigDialog : public Dialog
{
public:
    explicit CHxlinkConfigDialog(std::string folder);

    /// After OK, what the user entered.
    const std::string& Folder() const { return m_folder; }

private:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, int notification) override;
    void Browse();

    std::string m_folder;
};

} // namespace omvi
