#include "Take/TakeWindow.h"

#include "Messages.h"
#include "Resource.h"

#include "Common/Plugin/TakeType.h"
#include "Common/Plugin/ToothDisplay.h"
#include "Platform/File.h"
#include "Platform/MessageLoop.h"
#include "Platform/Window.h"

#include <commctrl.h>

namespace omvi
{
namespace
{

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 1000;

/// The letter with which the region of a test take starts.
constexpr std::pair<char, UINT> kTestNames[] = {
    {'A', IDS_ACCEPTANCE_TEST}, {'C', IDS_CONSTANCY_TEST}, {'S', IDS_SERVICE_TAKE}};

std::string TakeCaption(const VerbContext& context)
{
    const std::string& region = context.request.region;
    for (const auto& [letter, textId] : kTestNames)
        if (region.starts_with(letter))
            return FormatDisplayText(Text(textId), region);
    const std::string caption = Text(IDS_READY_FOR_TAKE) + ' ' + Text(IDS_INTRAORAL);
    if (region.empty() || region == kNoRegion)
        return caption;
    return caption + ' ' + Text(IDS_TOOTH) + ' ' +
           GetTakeTypeDisplay(context.settings.vantiroFolder, region, context.request.takeType);
}

} // namespace

TakeWindow::TakeWindow(VerbContext& context, int bandWidth)
    : Dialog{IDD_TAKE}, m_context{context}, m_bandWidth{bandWidth}, m_sounds{context.settings.ini}
{
}

void TakeWindow::OnInitDialog()
{
    m_designArea.AddToDialog(Window(), IDB_BAND, m_bandWidth);
    m_designArea.SetProperty5(Text(IDS_BLINK_HINT));
    CenterOnScreen(Window());
    Texts().TranslateDialog(Window(), IDD_TAKE, {IDC_CANCEL_TAKE});
    SetStatusText(IDS_INITIALIZING);
    SetTimer(Window(), kTickTimer, kTickMs, nullptr);
}

void TakeWindow::SetStatusText(UINT textId)
{
    // The polling loops ask ten times a second, and each lookup is a visit to the text server.
    if (textId != m_statusId)
        SetStatusText(Text(textId));
    m_statusId = textId;
}

void TakeWindow::SetStatusText(const std::string& text)
{
    m_statusId = 0;
    if (text == ItemText(IDC_TAKE_STATUS))
        return;
    SetItemText(IDC_TAKE_STATUS, text);
    UpdateWindow(Item(IDC_TAKE_STATUS)); // What follows may keep the thread for seconds.
}

void TakeWindow::ShowSensorStates(bool sensor1Plugged, bool sensor2Plugged)
{
    ShowSensorState(IDC_SENSOR1, sensor1Plugged);
    ShowSensorState(IDC_SENSOR2, sensor2Plugged);
}

void TakeWindow::ShowSensorState(int controlId, bool plugged)
{
    const HICON icon = LoadIconA(ThisModule(), MAKEINTRESOURCEA(plugged ? IDI_SENSOR_PLUGGED : IDI_SENSOR_UNPLUGGED));
    if (reinterpret_cast<HICON>(SendMessageA(Item(controlId), STM_GETICON, 0, 0)) != icon)
        SendMessageA(Item(controlId), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    ShowItem(controlId, true);
}

void TakeWindow::ShowProgress(int current, int maximum)
{
    SendMessageA(Item(IDC_PROGRESS), PBM_SETRANGE, 0, MAKELPARAM(0, maximum));
    SendMessageA(Item(IDC_PROGRESS), PBM_SETPOS, current, 0);
}

void TakeWindow::SetBlinking(bool blinking)
{
    m_blinking = blinking;
    if (!blinking) // At once: the next tick may be seconds away, and green invites an exposure.
        m_indicator.SetLit(Item(IDC_READY_INDICATOR), false);
}

void TakeWindow::EnableCancelButton(bool enabled)
{
    EnableItem(IDC_CANCEL_TAKE, enabled);
}

void TakeWindow::UpdateTakeCaption()
{
    SetCaption(TakeCaption(m_context));
}

void TakeWindow::Hide()
{
    ShowWindow(Window(), SW_HIDE);
}

HRESULT TakeWindow::Fail(UINT textId)
{
    return Fail(Text(textId));
}

HRESULT TakeWindow::Fail(const std::string& text)
{
    PlayTakeSound(TakeSound::Error);
    return ShowMessageText(E_FAIL, text, Window());
}

bool TakeWindow::IsTakeCancelled()
{
    PumpMessages(Window());
    return m_cancelled || m_context.hostReleased;
}

void TakeWindow::OnCommand(int controlId, int notification)
{
    if (controlId == IDC_CANCEL_TAKE)
        OnCancel();
    else if (controlId == IDC_TAKE_STATUS && notification == EN_SETFOCUS) // It has the focus while nothing else can.
        HideCaret(Item(IDC_TAKE_STATUS));
}

void TakeWindow::OnCancel()
{
    // Once there has been radiation, nothing may stop the image.
    if (!IsWindowEnabled(Item(IDC_CANCEL_TAKE)))
        return;
    m_cancelled = true;
    End(IDCANCEL);
}

void TakeWindow::OnTimer(UINT_PTR)
{
    ++m_tickCount;
    m_indicator.SetLit(Item(IDC_READY_INDICATOR), m_blinking && !m_indicator.IsLit());
}

std::optional<LRESULT> TakeWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM && wParam == IDC_READY_INDICATOR)
    {
        m_indicator.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_HELP)
    {
        if (FileExists(m_context.settings.helpFile))
            OpenDocument(m_context.settings.helpFile);
        return TRUE;
    }
    return std::nullopt;
}

} // namespace omvi
