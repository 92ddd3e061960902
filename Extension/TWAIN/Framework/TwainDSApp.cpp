#include "TwainDSApp.h"

#include "Identity.h"
#include "Platform/File.h"
#include "Platform/Module.h"

#include <utility>

namespace omvi
{
namespace
{

constexpr char kManagerFile[] = "TWAIN_32.DLL";
constexpr UINT_PTR kTimerId = 404;
constexpr UINT kTimerMilliseconds = 200;

void KeepLoadedUntilProcessEnds()
{
    HMODULE module;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<const char*>(ThisModule()), &module);
}

} // namespace

CTwainDSApp::CTwainDSApp() : m_ownIdentity{SourceIdentity()} {}

void CTwainDSApp::NotifyXferReady()
{
    if (m_state != kEnabled)
        return;
    m_state = kTransferReady;
    Notify(MSG_XFERREADY);
}

void CTwainDSApp::NotifyCloseRequest()
{
    Notify(MSG_CLOSEDSREQ);
}

Outcome CTwainDSApp::OnIdentity(const Request&, TW_IDENTITY& identity)
{
    identity = m_ownIdentity;
    return kSuccess;
}

Outcome CTwainDSApp::OnStatus(const Request& request, TW_STATUS& status)
{
    status.ConditionCode = ConditionCodeOf(request.origin);
    return kSuccess;
}

Outcome CTwainDSApp::OnOpenSource(const Request& request, TW_IDENTITY& identity)
{
    if (m_appIdentity && m_appIdentity->Id != 0)
        return Fail(TWCC_MAXCONNECTIONS);
    if (m_state != kLoaded)
        return Fail(TWCC_SEQERROR);
    if (!request.origin)
        return Fail(TWCC_BADVALUE);
    if (!CanOpen())
        return Fail(TWCC_BUMMER);

    RestartXferCount();
    m_appIdentity = *request.origin;
    m_ownIdentity.Id = identity.Id;
    m_state = kOpen;
    return kSuccess;
}

Outcome CTwainDSApp::OnCloseSource()
{
    // The source manager unloads a source that it has closed, but the take still has to return into this one.
    if (m_acquiring)
        KeepLoadedUntilProcessEnds();

    // Forgotten first: an application that is closing the source is not asked to do so.
    m_appIdentity.reset();
    DisableSource();
    m_state = kLoaded;
    return kSuccess;
}

Outcome CTwainDSApp::EnableSource(const Request&, TW_USERINTERFACE& userInterface)
{
    if (!GetDevice().CheckOnlineForEnable(!userInterface.ShowUI))
        return Fail(TWCC_OPERATIONERROR);

    RestartXferCount();
    m_state = kEnabled;
    // Its ticks keep the application's message loop turning, through which the source manager delivers our messages.
    m_timer.Reset(SetTimer(nullptr, kTimerId, kTimerMilliseconds, nullptr));

    const ScopeExit endOfTake{[this, before = std::exchange(m_acquiring, true)] { m_acquiring = before; }};
    // With or without ShowUI: the source has no dialog to show first.
    GetDevice().StartAcquire(static_cast<HWND>(userInterface.hParent));
    if (m_state == kEnabled)
        NotifyCloseRequest();
    return kSuccess;
}

Outcome CTwainDSApp::DisableSource()
{
    m_timer.Reset();
    if (m_state == kTransferring)
        EndXferTransferring();
    if (m_state >= kTransferReady)
        ResetXfers();
    m_state = kOpen;
    return kSuccess;
}

bool CTwainDSApp::CanOpen()
{
    if (!LoadSourceManager())
        return false;
    TW_SETUPFILEXFER setup;
    ResetFileSetup(setup);
    GetCapabilitySet().ResetAll();
    return GetDevice().Open();
}

bool CTwainDSApp::LoadSourceManager()
{
    if (!m_managerLibrary && !GetModuleHandleExA(0, kManagerFile, m_managerLibrary.Receive()))
        m_managerLibrary = Library::LoadFrom(WindowsFolder() + kManagerFile);
    return m_managerLibrary.Bind(m_managerEntry, "DSM_Entry");
}

void CTwainDSApp::Notify(TW_UINT16 message)
{
    if (m_appIdentity)
        m_managerEntry(&m_ownIdentity, &*m_appIdentity, DG_CONTROL, DAT_NULL, message, nullptr);
}

} // namespace omvi
