#include "Update/DlgSWUpdate.h"

#include "DateTime.h"
#include "Log.h"
#include "Messages.h"
#include "Resource.h"
#include "Update/UpdateProtocol.h"

#include "Platform/MessageLoop.h"
#include "Platform/Text.h"
#include "Platform/WaitCursor.h"
#include "Platform/Window.h"

namespace omvi
{
namespace
{

using namespace std::chrono_literals;

struct Tab
{
    UINT textId;
    const char* mode;
};

constexpr Tab kTabs[] = {{IDS_TAB_AUTO, "Auto"}, {IDS_TAB_VERSION, "Version"}, {IDS_TAB_EXPERT, "Expert"}};
constexpr int kAutoTab = 0;
constexpr int kVersionTab = 1;
constexpr int kExpertTab = 2;

constexpr std::pair<std::string_view, UINT> kStateTexts[] = {
    {"JobStart", IDS_JOB_START},
    {"JobDone", IDS_JOB_DONE},
    {"ReparingMemory", IDS_PREPARING_MEMORY},
    {"ReadingImage", IDS_READING_IMAGE},
    {"Programming", IDS_PROGRAMMING},
    {"Verifying", IDS_VERIFYING},
    {"PartialJobStart", IDS_PARTIAL_JOB_START},
};

std::string SWUpdateStateText(std::string_view state)
{
    for (const auto& [name, textId] : kStateTexts)
        if (EqualsIgnoreCase(state, name))
            return Text(textId);
    return Text(IDS_UNKNOWN_STATE);
}

} // namespace

CDlgSWUpdate::CDlgSWUpdate(VerbContext& context, std::string imageFile)
    : Dialog{IDD_SOFTWARE_UPDATE}, m_context{context}, m_imageFile{std::move(imageFile)}, m_api{context.devices}
{
}

void CDlgSWUpdate::OnInitDialog()
{
    const WaitCursor waiting;
    Texts().TranslateDialog(
        Window(), IDD_SOFTWARE_UPDATE,
        {IDC_UPDATE_STATUS_GROUP, IDC_TOTAL_LABEL, IDC_COMPONENT_LABEL, IDC_START_UPDATE, IDC_SHOW_LOG, IDCLOSE});
    CenterOnScreen(Window());
    AddTabs();
    m_offer.Attach(Item(IDC_UPDATE_TREE), Item(IDC_UPDATE_LIST));
    OpenSession();
}

void CDlgSWUpdate::AddTabs() const
{
    const int lastTab = m_context.settings.offersExpertUpdate      ? kExpertTab
                        : m_context.request.servicePasswordChecked ? kVersionTab
                                                                   : kAutoTab;
    for (int index = kAutoTab; index <= lastTab; ++index)
    {
        std::string title = Text(kTabs[index].textId);
        const TCITEMA tab{.mask = TCIF_TEXT, .pszText = title.data()};
        TabCtrl_InsertItem(Item(IDC_UPDATE_TABS), index, &tab);
    }
}

int CDlgSWUpdate::CurrentTab() const
{
    return std::max(kAutoTab, TabCtrl_GetCurSel(Item(IDC_UPDATE_TABS)));
}

void CDlgSWUpdate::OpenSession()
{
    if (FAILED(m_api.ConnectSWUpdate(m_context.request.deviceId)))
    {
        Abort(IDS_NO_CONNECTION);
        return;
    }
    LogInformation("Updating networkinfo before swupdate.");
    m_context.devices.UpdateNetworkInfo(m_context.request.deviceId, false);
    if (FAILED(m_api.SWUpdateStart(m_imageFile, kTabs[kAutoTab].mode)) || m_api.HasError())
    {
        Abort(IDS_UPDATE_NOT_STARTED);
        return;
    }
    m_offer.DisplayMainVersions(m_api.GetVersions());
    if (m_api.GetVersions().empty())
    {
        LogError("[OnInitDialog] No main version returned by device.");
        ShowMessage(Window(), IDS_NO_NEWER_VERSION, MB_ICONINFORMATION);
    }
}

void CDlgSWUpdate::OnCancel()
{
    if (!m_running)
        End(IDCANCEL);
}

void CDlgSWUpdate::OnCommand(int controlId, int)
{
    if (controlId == IDC_START_UPDATE)
        OnStart();
    else if (controlId == IDC_SHOW_LOG)
        OnShowLog();
    else if (controlId == IDCLOSE)
        OnCancel();
}

std::optional<LRESULT> CDlgSWUpdate::OnMessage(UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return std::nullopt;
    const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
    if (code == TCN_SELCHANGE)
        ChangeSWUpdateMode();
    else if (code == TVN_SELCHANGEDA || code == TVN_SELCHANGEDW)
        m_offer.OnSelectionChanged();
    return std::nullopt;
}

void CDlgSWUpdate::ChangeSWUpdateMode()
{
    const WaitCursor waiting;
    m_offer.Clear();
    if (const HRESULT result = m_api.SWUpdateSetMode(kTabs[CurrentTab()].mode); result != S_OK)
    {
        if (m_api.HasError())
            LogError("SWUpdateSetMode() failed with error %s", m_api.Error().message.c_str());
        else
            LogError("SWUpdateSetMode() failed");
        LogError("ChangeSWUpdateMode() failed with error 0x%08x", Hex(E_FAIL));
        Abort(IDS_UPDATE_FAILED, "Could not set software update mode");
    }
    else if (CurrentTab() == kExpertTab)
        m_offer.DisplayComponents(m_api.GetComponents());
    else
        m_offer.DisplayMainVersions(m_api.GetVersions());
}

void CDlgSWUpdate::OnStart()
{
    if (m_running)
        return;
    SetRunning(true);
    RunUpdate();
    SetRunning(false);
}

void CDlgSWUpdate::SetRunning(bool running)
{
    m_running = running;
    for (const int control : {IDC_UPDATE_TABS, IDC_SHOW_LOG, IDCLOSE, IDC_START_UPDATE})
        EnableItem(control, !running);
}

void CDlgSWUpdate::RunUpdate()
{
    const auto [version, component] = m_offer.Selection();
    if (!version)
        return ShowError(Window(), IDS_SELECT_VERSION, "Internal error: Couldn't identify main version.");
    const bool expert = CurrentTab() == kExpertTab;
    if (FAILED(expert ? m_api.SWUpdateDeviceUpdate(version->id, component->id)
                      : m_api.SWUpdateSelSWVersion(version->id)))
    {
        Abort(IDS_UPDATE_FAILED);
        return;
    }
    if (!FollowUpdate())
        return;

    SetItemText(IDC_UPDATE_STATUS, Text(IDS_UPDATE_DONE));
    const std::string versionName = expert ? "" : version->name;
    if (!m_api.IsSWUpdateJobDone()) // The device has terminated the update, and takes no further command for it.
    {
        RecordUpdate(versionName);
        return End(IDOK);
    }
    m_protocolFile = FetchUpdateProtocol(m_context, m_api);
    if (!m_protocolFile)
        ShowError(Window(), IDS_UPDATE_INTERNAL_ERROR, "The software update protocol file could not be created.");
    RecordUpdate(versionName);
    ChangeSWUpdateMode();
}

bool CDlgSWUpdate::FollowUpdate()
{
    for (std::optional<std::string> shownState;; WaitForMessage(100ms))
    {
        if (FAILED(m_api.GetStatus()))
        {
            LogError("Couldn't read XML answer for command GetSWUpdateState");
            return Abort(IDS_UPDATE_FAILED);
        }
        const UpdateProgress& progress = m_api.GetUpdateProgress();
        const bool terminated = !m_api.IsSWUpdateJobDone() && m_api.IsSWUpdateTerminated();
        if (m_api.HasError() || (terminated && progress.result != "OK"))
        {
            LogError("GetSWUpdateState returned error code");
            return Abort(IDS_UPDATE_FAILED, "The device reports an error.");
        }

        SendMessageA(Item(IDC_PROGRESS_TOTAL), PBM_SETPOS, progress.totalPercent, 0);
        SendMessageA(Item(IDC_PROGRESS_COMPONENT), PBM_SETPOS, progress.componentPercent, 0);
        if (std::exchange(shownState, progress.state) != progress.state)
            SetItemText(IDC_UPDATE_STATUS, SWUpdateStateText(progress.state));
        PumpMessages(Window());
        if (terminated || m_api.IsSWUpdateJobDone())
            return true;
    }
}

void CDlgSWUpdate::RecordUpdate(const std::string& versionName)
{
    const XmlAttributes infos{{"LastSWUpdate", FormatNow(kIsoDateTime)},
                              {"LastSWUpdateVersion", versionName},
                              {"LastSWUpdateMode", kTabs[CurrentTab()].mode}};
    for (const auto& [name, value] : infos)
        m_context.devices.SetModalitySpecialInfo(m_context.request.deviceId, name, value);
}

void CDlgSWUpdate::OnShowLog()
{
    if (!m_protocolFile)
        m_protocolFile = FetchUpdateProtocol(m_context, m_api);
    if (m_protocolFile)
        OpenDocument(*m_protocolFile);
    else
        ShowError(Window(), IDS_UPDATE_INTERNAL_ERROR, "The log file could not be created.");
}

bool CDlgSWUpdate::Abort(UINT textId, const std::string& details)
{
    ShowError(Window(), textId, details);
    End(IDCANCEL);
    return false;
}

} // namespace omvi
