#pragma once

#include "Control/Records.h"
#include "Take/TakeWindow.h"

namespace omvi
{

/// The modal dialog inside which a take runs. It ends with IDOK when an image was handed over, and otherwise with
/// IDCANCEL, after the user has been told of any error.
class CDlgTake : public TakeWindow
{
public:
    /// Only test and service takes use `binning`; a patient's take has that of the options.
    CDlgTake(VerbContext& context, TakeKind kind, int binning);

    /// Whether the take has begun. What fails before that means that the dialog could not be made.
    bool HasBegun() const { return m_begun; }

private:
    void OnInitDialog() override;
    void OnCommand(int controlId, int notification) override;

    HRESULT OnExecuteTake();
    HRESULT TakeIntoExam();
    HRESULT TakeForOtherReceiver();

    TakeKind m_kind;
    int m_binning;
    bool m_begun = false;
};

} // namespace omvi
