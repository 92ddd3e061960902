#include "Network/DlgBootservice.h"

#include "Control/DeviceErrorText.h"
#include "Log.h"
#include "Messages.h"
#include "Resource.h"

#include "Platform/MessageLoop.h"
#include "Platform/Window.h"

namespace omvi
{
namespace
{

constexpr DWORD kPollPauseMs = 100;

} // namespace

CDlgBootservice::CDlgBootservice(VerbContext& context, CQN3E_API& api)
    : Dialog{IDD_BOOTSERVICE}, m_context{context}, m_api{api}
{
}

void CDlgBootservice::OnInitDialog()
{
    CenterOnScreen(Window());
    Texts().TranslateDialog(Window(), IDD_BOOTSERVICE, {IDC_STATUS_GROUP, IDCANCEL});
    SetItemText(IDC_BOOT_INSTRUCTIONS, Text(IDS_SWITCH_DEVICE_ON));
    LogInformation("Sending PostMessage IDC_EXECUTE_BOOTSERVICE...");
    PostMessageA(Window(), WM_COMMAND, IDC_EXECUTE_BOOTSERVICE, 0);
}

void CDlgBootservice::OnCancel()
{
    m_cancelled = true;
    End(IDCANCEL);
}

void CDlgBootservice::OnCommand(int controlId, int)
{
    if (controlId == IDC_EXECUTE_BOOTSERVICE)
        End(OnExecuteBootservice() == S_OK ? IDOK : IDCANCEL);
}

HRESULT CDlgBootservice::OnExecuteBootservice()
{
    ShowAtOnce(Window());
    if (const HRESULT connected = m_api.ConnectUDP(); FAILED(connected))
    {
        LogError("CDlgBootservice::OnExecuteBootservice() ConnectBootservice() returns error code: 0x%08x",
                 Hex(connected));
        return connected;
    }
    const HRESULT result = WaitUntilBootserviceEnd();
    if (result != S_OK)
        LogError("CDlgBootservice::OnExecuteBootservice() WaitUntilBootserviceEnd() returns error code: 0x%08x",
                 Hex(result));
    return result;
}

HRESULT CDlgBootservice::WaitUntilBootserviceEnd()
{
    for (;;)
    {
        if (FAILED(m_api.GetStatus()))
        {
            m_api.Disconnect();
            LogError("Couldn't read XML answer for command GetStatus");
            return ShowErrorText(E_FAIL, IDS_INTERNAL_ERROR, Window());
        }
        if (m_api.HasError())
        {
            const std::string text = GetDeviceErrorText(m_api.Error().code);
            LogError("WaitUntilBootserviceEnd() GetStatus returned error '%s' (code: %0x08x)", text.c_str(),
                     Hex(m_api.Error().code));
            return ShowMessageText(E_FAIL, text, Window());
        }
        if (IsCancelled())
        {
            m_api.Disconnect();
            LogError("WaitUntilBootserviceEnd() Bootservice has been cancelled by user");
            return kCancelled;
        }
        if (const std::optional<NetworkInfo> device = m_api.GetReqNetWorkConfig())
        {
            m_device = *device;
            LogInformation(
                "WaitUntilBootserviceEnd() BootserviceDeviceFound() A device was found. Quitting boot service.");
            return S_OK;
        }
        PumpMessages(Window());
        Sleep(kPollPauseMs);
    }
}

} // namespace omvi
