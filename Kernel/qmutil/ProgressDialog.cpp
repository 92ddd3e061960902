#include "QmUtil.h"

#include "LibraryDialog.h"
#include "Resource.h"

#include "Platform/Boundary.h"
#include "Platform/MessageLoop.h"

#include <memory>

namespace omvi
{
namespace
{

/// A command with the position in its `lParam`.
constexpr WORD kSetPositionCommand = 3091;

class ProgressDialog : public util::LibraryDialog
{
public:
    ProgressDialog(const char* caption, int range) : LibraryDialog{IDD_PROGRESS, caption}, m_range{range} {}

    bool IsCancelled() const { return m_cancelled; }

    void SetLine(int item, const char* text) const
    {
        if (text)
            SetItemText(item, text);
    }

private:
    void OnInitDialog() override
    {
        CenterAndTranslate({IDCANCEL});
        RECT place;
        GetWindowRect(Item(IDC_PROGRESS_BAR), &place);
        MapWindowPoints(HWND_DESKTOP, Window(), reinterpret_cast<POINT*>(&place), 2);
        m_bar = CreateProgressBar(m_range, kGaugeFromLeft, FALSE, 0, 0, nullptr, CLR_INVALID, CLR_INVALID, &place,
                                  Window());
        if (!m_bar)
            End(IDCANCEL);
    }

    // Only the caller ends the dialog, when its work has stopped.
    void OnOK() override {}
    void OnCancel() override { m_cancelled = true; }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_COMMAND || LOWORD(wParam) != kSetPositionCommand)
            return std::nullopt;
        SetProgressPos(m_bar, static_cast<int>(lParam), FALSE);
        return 0;
    }

    int m_range;
    HWND m_bar = nullptr;
    bool m_cancelled = false;
};

std::unique_ptr<ProgressDialog> openDialog;

} // namespace

HWND WINAPI StartProgressDialog(const char* caption, const char* line1, const char* line2, int range, HWND owner)
{
    if (openDialog)
        return nullptr;
    return ExportBoundary(HWND{}, [&] {
        auto dialog = std::make_unique<ProgressDialog>(caption, range);
        dialog->CreateModeless(owner);
        dialog->SetLine(IDC_PROGRESS_LINE1, line1);
        dialog->SetLine(IDC_PROGRESS_LINE2, line2);
        ShowWindow(dialog->Window(), SW_SHOW);
        EnableWindow(owner, FALSE);
        openDialog = std::move(dialog);
        return openDialog->Window();
    });
}

void WINAPI ProgressYield(HWND dialog)
{
    PumpMessages(dialog);
}

void WINAPI ProgressDone(HWND dialog, int position)
{
    SendMessageA(dialog, WM_COMMAND, kSetPositionCommand, position);
}

BOOL WINAPI IsProgressCancelled(HWND dialog)
{
    return !IsWindow(dialog) || (openDialog && openDialog->IsCancelled());
}

void WINAPI EndProgressDialog(HWND, HWND owner)
{
    // In this order the owner, and not another program, becomes the active window.
    EnableWindow(owner, TRUE);
    openDialog.reset();
}

} // namespace omvi
