#include "TakeDialog.h"

#include "PluginLog.h"

#include "Common/Plugin/TakeType.h"
#include "Common/Plugin/ToothDisplay.h"
#include "Common/Text/TextServerClient.h"
#include "Platform/Boundary.h"
#include "Platform/File.h"
#include "Platform/WaitCursor.h"
#include "Platform/Window.h"

#include <commctrl.h>

namespace omvi::usb
{
namespace
{

using namespace std::chrono_literals;

constexpr UINT_PTR kTimer = 1;
constexpr auto kPeriod = 200ms;
constexpr auto kBlinkPhase = 1s;
constexpr int kBandWidth = 125;

/// The regions of the test takes start with these letters.
constexpr std::pair<char, UINT> kTestTitles[] = {
    {'A', IDS_ACCEPTANCE_TEST}, {'C', IDS_CONSTANCY_TEST}, {'S', IDS_SERVICE_TAKE}};

/// A multi-line edit control answers Escape by closing its dialog.
LRESULT CALLBACK SwallowEscape(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR)
{
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(edit, SwallowEscape, id);
    return message == WM_KEYDOWN && wParam == VK_ESCAPE ? 0 : DefSubclassProc(edit, message, wParam, lParam);
}

/// Disables a button for as long as it lives, without costing the user the focus or a click that has begun.
class BusyButton
{
public:
    explicit BusyButton(HWND button) : m_button{button}
    {
        if (GetCapture() != button)
            EnableWindow(button, FALSE);
    }
    BusyButton(const BusyButton&) = delete;

    ~BusyButton()
    {
        EnableWindow(m_button, TRUE);
        if (m_hadFocus && GetActiveWindow() == GetParent(m_button))
            SetFocus(m_button);
    }

private:
    HWND m_button;
    bool m_hadFocus = GetFocus() == m_button;
};

} // namespace

CQN3USBTakeDialog::CQN3USBTakeDialog(CQN3USBDeviceManager& manager) : Dialog{IDD_TAKE}, m_manager{manager}
{
    LogInfo("Starting QN3USB-TakeDialog with settings:");
    LogInfo("DebugMode: %d", manager.GetSettings().debugMode);
    LogInfo("DemoMode: %d", manager.GetSettings().demoMode);
}

TakeEnd CQN3USBTakeDialog::Run(HWND owner)
{
    DoModal(owner);
    return m_end.value_or(TakeEnd::Error);
}

void CQN3USBTakeDialog::OnInitDialog()
{
    m_designArea.AddToDialog(Window(), IDB_BAND, kBandWidth);
    CenterOnScreen(Window());
    m_designArea.SetProperty5(Text(IDS_BLINK_HINT));
    m_manager.SetCallbacks(*this);
    Localize();
    ShowRegionInTitle();
    ShowItem(IDC_OEM_LOGO, m_manager.GetRequest().verb == Verb::Oem);
    // A stray key press must not end the take, so the only button does not start with the focus.
    FocusItem(IDC_STATUS);
    SetWindowSubclass(Item(IDC_STATUS), SwallowEscape, 0, 0);
    SetTimer(Window(), kTimer, kPeriod.count(), nullptr);
}

void CQN3USBTakeDialog::Localize() const
{
    CTextServerClient& texts = GetTextServerClient();
    if (!texts.TranslateWindow(Window(), IDD_TAKE, kCaptionText))
        LogDebugWarning("Couldn't localize QN3USB dialog");
    if (!texts.TranslateControl(Item(IDC_END_TAKE), kMessageText))
        LogDebugWarning("Couldn't localize dialog item with resource id: %d. Can't find translation.", IDC_END_TAKE);
}

void CQN3USBTakeDialog::ShowRegionInTitle() const
{
    const Request& request = m_manager.GetRequest();
    if (request.regio.empty())
    {
        LogWarning("Invalid regio string received.");
        return;
    }
    for (const auto& [letter, textId] : kTestTitles)
        if (request.regio.starts_with(letter))
            return SetCaption(FormatDisplayText(Text(textId), request.regio));
    if (request.regio != kNoRegion)
        SetCaption(WindowText(Window()) + ' ' + Text(IDS_TOOTH) + ' ' +
                   GetTakeTypeDisplay(m_manager.GetSettings().vantiroPath, request.regio, request.takeType));
}

std::optional<LRESULT> CQN3USBTakeDialog::OnMessage(UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_CLOSE)
        OnClose();
    else if (message == WM_HELP)
        OnHelpInfo();
    else if (message == WM_DRAWITEM)
        m_indicator.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    else
        return std::nullopt;
    return TRUE;
}

void CQN3USBTakeDialog::OnCommand(int controlId, int notification)
{
    if (controlId == IDC_END_TAKE)
        OnClose();
    else if (controlId == IDC_READY_INDICATOR && notification == BN_CLICKED)
        OnIndicatorClick();
}

void CQN3USBTakeDialog::OnTimer(UINT_PTR)
{
    Poll([this] {
        m_manager.Update(kPeriod);
        m_elapsed += kPeriod;
        Light(m_ready && m_elapsed / kBlinkPhase % 2 == 0);
    });
}

void CQN3USBTakeDialog::OnIndicatorClick()
{
    if (m_manager.GetSettings().debugMode)
        Poll([this] { m_manager.ReadAndDisplayAll(); });
}

/// Message boxes and calls to the host let timer messages and clicks through: steps must not overlap.
void CQN3USBTakeDialog::Poll(const std::function<void()>& step)
{
    if (m_polling || m_end)
        return;
    m_polling = true;
    try
    {
        const WaitCursor hourglass;
        const BusyButton endButton{Item(IDC_END_TAKE)};
        step();
    }
    catch (...)
    {
        CbkError({.textId = IDS_GENERAL_ERROR, .details = "Caught unknown exception while polling device(s)"});
        m_manager.PlayTakeSound(TakeSound::Error);
    }
    m_polling = false;
    if (std::exchange(m_closeWanted, false))
        OnClose();
}

void CQN3USBTakeDialog::OnClose()
{
    // An image that has been read but not yet handed over must not count as cancelled.
    if (m_polling)
        m_closeWanted = true;
    else
        Close(TakeEnd::ClosedByUser);
}

void CQN3USBTakeDialog::OnHelpInfo() const
{
    if (const std::string& path = m_manager.GetSettings().helpPath; FileExists(path))
        OpenDocument(path);
}

/// Refuses while a sensor holds an image. A sensor that cannot even be asked is no reason to stay.
bool CQN3USBTakeDialog::Close(TakeEnd end)
{
    if (m_end || ExportBoundary(false, [this] { return m_manager.IsAnyImageAvailable(); }))
        return false;
    m_end = end;
    KillTimer(Window(), kTimer);
    m_manager.ClearCallbacks();
    End(IDOK);
    return true;
}

int CQN3USBTakeDialog::ShowBox(const Message& message) const
{
    EnableWindow(Window(), TRUE);
    ShowWindow(Window(), SW_SHOW);
    return ShowMessage(m_manager.GetSettings(), Window(), message);
}

int CQN3USBTakeDialog::CbkError(const Message& message)
{
    const int answer = ShowBox(message);
    if (message.endsTake)
        Close(TakeEnd::Error);
    return answer;
}

void CQN3USBTakeDialog::CbkStatusText(const std::string& text)
{
    if (text != ItemText(IDC_STATUS))
        SetItemText(IDC_STATUS, text);
    RedrawWindow(Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CQN3USBTakeDialog::CbkDeviceAdded()
{
    Light(false);
    m_deviceListChanged = true;
}

void CQN3USBTakeDialog::CbkDeviceRemoved()
{
    LogInfo("CbkDeviceRemoved called.");
    m_deviceListChanged = true;
}

void CQN3USBTakeDialog::CbkReady(bool ready)
{
    // After a change of the sensors the indicator stays off for one more tick.
    m_ready = ready && !std::exchange(m_deviceListChanged, false);
}

void CQN3USBTakeDialog::CbkImageComing()
{
    m_ready = false;
    Light(false);
    EnableItem(IDC_END_TAKE, false);
}

void CQN3USBTakeDialog::CbkHide()
{
    LogInfo("CbkHide called.");
    ShowWindow(Window(), SW_HIDE);
}

bool CQN3USBTakeDialog::CbkExit()
{
    LogInfo("CbkExit called.");
    return Close(TakeEnd::Transferred);
}

void CQN3USBTakeDialog::CbkTakeTimeout()
{
    LogInfo("Take Timeout.");
    Light(false);
    if (Close(TakeEnd::TimedOut))
        ShowBox({.textId = IDS_TIMED_OUT, .style = MB_ICONINFORMATION});
}

} // namespace omvi::usb
