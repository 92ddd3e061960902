#pragma once

#include "Framework/TwainDSApp.h"

namespace omvi
{

/// The source's own window. Enabling the source does not show it: VANTIRO's modules show what a take needs.
class CTwainMainDialog : public CTwainDialog
{
public:
    explicit CTwainMainDialog(CTwainDSApp& application);

private:
    void OnInitDialog() override;
    void OnOK() override { m_application.GetDevice().StartAcquire(Window()); }
    void OnCancel() override { m_application.NotifyCloseRequest(); }
    void OnCommand(int controlId, int notification) override;

    CTwainDSApp& m_application;
};

} // namespace omvi
