#include "Take/DlgTake.h"

#include "Log.h"
#include "Resource.h"
#include "Take/HostTake.h"
#include "Take/ResultImport.h"
#include "Take/TakeSequence.h"

#include "Platform/Window.h"

namespace omvi
{
namespace
{

constexpr int kBandWidth = 125;

/// Passes the result on.
HRESULT LogFailure(HRESULT result, const char* step)
{
    if (FAILED(result))
        LogError("OnExecuteTake() An error occurred during %s.", step);
    return result;
}

} // namespace

CDlgTake::CDlgTake(VerbContext& context, TakeKind kind, int binning)
    : TakeWindow{context, kBandWidth}, m_kind{kind}, m_binning{binning}
{
}

void CDlgTake::OnInitDialog()
{
    TakeWindow::OnInitDialog();
    UpdateTakeCaption();
    ShowItem(IDC_SENSOR1, false);
    ShowItem(IDC_SENSOR2, false);
    ShowItem(IDC_LOGO, m_context.request.verb == Verb::Oem);
    EnableCancelButton(false);
    LogInformation("Sending PostMessage IDC_EXECUTE_TAKE...");
    PostMessageA(Window(), WM_COMMAND, IDC_EXECUTE_TAKE, 0);
}

void CDlgTake::OnCommand(int controlId, int notification)
{
    if (controlId == IDC_EXECUTE_TAKE)
        End(OnExecuteTake() == S_OK ? IDOK : IDCANCEL);
    else
        TakeWindow::OnCommand(controlId, notification);
}

HRESULT CDlgTake::OnExecuteTake()
{
    LogInformation("CDlgTake::OnExecuteTake() start");
    m_begun = true;
    ShowAtOnce(Window());
    return m_context.request.IsForExam() ? TakeIntoExam() : TakeForOtherReceiver();
}

HRESULT CDlgTake::TakeIntoExam()
{
    const CVantiroAppDriver host = FindRunningVantiro();
    if (!host)
        return Fail(IDS_NO_HOST);
    HostTake hostTake{host};
    const HostExam exam = host.GetExam();
    const HostPatient patient = exam ? exam.GetPatient() : HostPatient{};
    if (!patient)
        return LogFailure(Fail(exam ? IDS_NO_PATIENT : IDS_NO_EXAM), "DoExecuteTake");
    hostTake.ShowRunning();

    TakeSequence sequence{m_context, *this};
    const HRESULT taken = sequence.DoExam(
        {patient.GetLastName(), patient.GetFirstName(), patient.GetDateOfBirth(), patient.GetExternalId()});
    if (taken != S_OK)
        return LogFailure(taken, "DoExecuteTake");

    ResultImport results{m_context, *this, m_kind};
    if (const HRESULT imported = results.ImportResults(sequence.DataContainer()); FAILED(imported))
        return LogFailure(imported, "ImportResults");
    if (!FindRunningVantiro())
    {
        LogError("Couldn't find VANTIRO instance.");
        return LogFailure(Fail(IDS_NO_HOST), "ImportResults");
    }
    hostTake.NotifyImages(results.FirstImageWindow());
    return S_OK;
}

HRESULT CDlgTake::TakeForOtherReceiver()
{
    TakeSequence sequence{m_context, *this};
    const HRESULT taken = m_kind == TakeKind::Patient ? sequence.DoExam(m_context.request.patient)
                                                      : sequence.ExecuteTakeConst(m_kind, m_binning);
    if (taken != S_OK)
        return LogFailure(taken, "executing take");
    return LogFailure(ResultImport{m_context, *this, m_kind}.ImportResults(sequence.DataContainer()), "ImportResults");
}

} // namespace omvi
