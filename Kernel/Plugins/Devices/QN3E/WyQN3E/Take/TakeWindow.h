#pragma once

#include "VerbContext.h"

#include "Common/DesignArea/DesignArea.h"
#include "Common/Plugin/ReadyIndicator.h"
#include "Common/Plugin/TakeSounds.h"
#include "Platform/Dialog.h"

namespace omvi
{

/// What the user sees and hears of a take, real or simulated. It knows nothing of the device.
class TakeWindow : public Dialog
{
public:
    void SetStatusText(UINT textId);
    void SetStatusText(const std::string& text);
    void ShowSensorStates(bool sensor1Plugged, bool sensor2Plugged);
    void ShowProgress(int current, int maximum);
    /// Blinking green tells the user to expose.
    void SetBlinking(bool blinking);
    void EnableCancelButton(bool enabled);
    /// Names the request's tooth or test in the caption.
    void UpdateTakeCaption();
    void Hide();

    void PlayTakeSound(TakeSound sound) { m_sounds.PlayTakeSound(sound); }
    /// The error sound and a message. Returns `E_FAIL`.
    HRESULT Fail(UINT textId);
    HRESULT Fail(const std::string& text);

    /// Serves the user, and then tells whether the take is to end.
    bool IsTakeCancelled();
    /// The seconds for which it has been open.
    int TickCount() const { return m_tickCount; }

protected:
    TakeWindow(VerbContext& context, int bandWidth);

    void OnInitDialog() override;
    void OnCommand(int controlId, int notification) override;

    VerbContext& m_context;

private:
    void OnOK() override {}
    void OnCancel() override;
    void OnTimer(UINT_PTR timerId) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ShowSensorState(int controlId, bool plugged);

    int m_bandWidth;
    CWyDesignArea m_designArea;
    ReadyIndicator m_indicator;
    TakeSounds m_sounds;
    UINT m_statusId = 0;
    int m_tickCount = 0;
    bool m_blinking = false;
    bool m_cancelled = false;
};

} // namespace omvi
