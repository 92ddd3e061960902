#pragma once

#include "VerbContext.h"

#include "Common/DesignArea/DesignArea.h"
#include "Platform/Dialog.h"

namespace omvi
{

/// The modeless dialog from which a technician starts service takes and self-tests.
class CDlgService : public Dialog
{
public:
    explicit CDlgService(VerbContext& context);

    /// Moves it into the top right corner of VANTIRO's window; to the middle of the screen when that is not given.
    void PositionAtHostRect(const RECT& host);
    bool IsClosed() const { return m_closed || m_context.hostReleased || !Window(); }

private:
    void OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { m_closed = true; }
    void OnCommand(int controlId, int notification) override;
    void OnTakeKindChanged();
    void OnStartTake();

    VerbContext& m_context;
    CWyDesignArea m_designArea;
    bool m_closed = false;
};

} // namespace omvi
