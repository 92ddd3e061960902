#pragma once

#include "DeviceManager.h"

#include "Common/DesignArea/DesignArea.h"
#include "Common/Plugin/ReadyIndicator.h"
#include "Platform/Dialog.h"

namespace omvi::usb
{

enum class TakeEnd
{
    Transferred,
    ClosedByUser,
    TimedOut,
    Error,
};

/// The window that is open while a take waits for its exposure. Its timer drives the manager's take loop.
class CQN3USBTakeDialog : Dialog, TakeCallbacks
{
public:
    explicit CQN3USBTakeDialog(CQN3USBDeviceManager& manager);
    ~CQN3USBTakeDialog() override { m_manager.ClearCallbacks(); }

    /// Shows the dialog modally and says why it closed.
    TakeEnd Run(HWND owner);

private:
    void OnInitDialog() override;
    void OnTimer(UINT_PTR timerId) override;
    void OnCommand(int controlId, int notification) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Neither Enter nor Escape ends a take.
    void OnOK() override {}
    void OnCancel() override {}
    void OnClose();
    void OnIndicatorClick();
    void OnHelpInfo() const;

    int CbkError(const Message& message) override;
    void CbkStatusText(const std::string& text) override;
    void CbkDeviceAdded() override;
    void CbkDeviceRemoved() override;
    void CbkReady(bool ready) override;
    void CbkImageComing() override;
    void CbkHide() override;
    bool CbkExit() override;
    void CbkTakeTimeout() override;

    void Localize() const;
    void ShowRegionInTitle() const;
    void Poll(const std::function<void()>& step);
    void Light(bool lit) { m_indicator.SetLit(Item(IDC_READY_INDICATOR), lit); }
    int ShowBox(const Message& message) const;
    bool Close(TakeEnd end);

    CQN3USBDeviceManager& m_manager;
    CWyDesignArea m_designArea;
    ReadyIndicator m_indicator;
    std::chrono::milliseconds m_elapsed{};
    std::optional<TakeEnd> m_end;
    bool m_ready = false;
    bool m_deviceListChanged = false;
    bool m_polling = false;
    bool m_closeWanted = false; ///< The user asked while the sensors were being polled.
};

} // namespace omvi::usb
