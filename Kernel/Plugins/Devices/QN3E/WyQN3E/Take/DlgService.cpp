#include "Take/DlgService.h"

#include "Messages.h"
#include "Resource.h"
#include "Take/DlgTake.h"

#include "Platform/WaitCursor.h"
#include "Platform/Window.h"

#include <algorithm>

namespace omvi
{
namespace
{

constexpr int kBandWidth = 100;

struct KindChoice
{
    int button;
    TakeKind kind;
};

constexpr KindChoice kKindChoices[] = {
    {IDC_KIND_SERVICE, TakeKind::Service}, {IDC_KIND_SENSOR1, TakeKind::Sensor1}, {IDC_KIND_SENSOR2, TakeKind::Sensor2},
    {IDC_KIND_FPGA1, TakeKind::Fpga1},     {IDC_KIND_FPGA2, TakeKind::Fpga2},
};

} // namespace

CDlgService::CDlgService(VerbContext& context) : Dialog{IDD_SERVICE}, m_context{context} {}

void CDlgService::PositionAtHostRect(const RECT& host)
{
    if (IsRectEmpty(&host))
        return CenterOnScreen(Window());
    RECT own{};
    GetWindowRect(Window(), &own);
    SetWindowPos(Window(), nullptr, host.right - (own.right - own.left), host.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CDlgService::OnInitDialog()
{
    Texts().TranslateDialog(Window(), IDD_SERVICE,
                            {IDC_CLOSE_SERVICE, IDC_START_TAKE, IDC_KIND_GROUP, IDC_BINNING_GROUP, IDC_BINNING_1X1,
                             IDC_BINNING_2X2, IDC_HARDWARE_LABEL, IDC_KIND_SERVICE, IDC_KIND_SENSOR1, IDC_KIND_SENSOR2,
                             IDC_KIND_FPGA1, IDC_KIND_FPGA2});
    m_designArea.AddToDialog(Window(), IDB_BAND, kBandWidth);
    m_designArea.SetProperty5(Text(IDS_SERVICE_HINT));
    SetChecked(IDC_KIND_SERVICE, true);
    SetChecked(IDC_BINNING_1X1, true);
}

void CDlgService::OnCommand(int controlId, int)
{
    if (controlId == IDC_START_TAKE)
        OnStartTake();
    else if (controlId == IDC_CLOSE_SERVICE)
        OnCancel();
    else if (std::ranges::count(kKindChoices, controlId, &KindChoice::button) > 0)
        OnTakeKindChanged();
}

void CDlgService::OnTakeKindChanged()
{
    const bool needsBinning = IsChecked(IDC_KIND_FPGA1) || IsChecked(IDC_KIND_FPGA2);
    if (needsBinning)
        CheckRadioButton(Window(), IDC_BINNING_1X1, IDC_BINNING_2X2, IDC_BINNING_2X2);
    EnableItem(IDC_BINNING_1X1, !needsBinning);
}

void CDlgService::OnStartTake()
{
    const auto choice = std::ranges::find_if(kKindChoices, [&](const KindChoice& c) { return IsChecked(c.button); });
    if (choice == std::end(kKindChoices))
        return;

    // The take dialog is this one's sibling and does not disable it. A second take must not start inside the first.
    const WaitCursor waiting;
    for (const int button : {IDC_START_TAKE, IDC_CLOSE_SERVICE})
        EnableItem(button, false);
    const int binning = IsChecked(IDC_BINNING_2X2) ? 2 : 1;
    if (CDlgTake{m_context, choice->kind, binning}.DoModal(GetWindow(Window(), GW_OWNER)) == IDOK)
    {
        OutputDebugStringA("Getting networkinfos after service.");
        m_context.devices.UpdateNetworkInfo(m_context.request.deviceId, false);
    }
    for (const int button : {IDC_START_TAKE, IDC_CLOSE_SERVICE})
        EnableItem(button, true);
    SetActiveWindow(Window());
    FocusItem(IDC_START_TAKE);
}

} // namespace omvi
