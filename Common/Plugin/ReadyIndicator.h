#pragma once

#include <windows.h>

namespace omvi
{

/// The lamp of a take dialog, an owner-drawn control, which blinks green while the sensor waits for the exposure.
class ReadyIndicator
{
public:
    bool IsLit() const { return m_lit; }

    void SetLit(HWND control, bool lit)
    {
        if (lit == m_lit)
            return;
        m_lit = lit;
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }

    /// Answers the control's WM_DRAWITEM.
    void Draw(const DRAWITEMSTRUCT& item) const
    {
        FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
        if (!m_lit)
            return;
        RECT lamp = item.rcItem;
        InflateRect(&lamp, -kMargin, -kMargin);
        SetDCBrushColor(item.hDC, kGreen);
        FillRect(item.hDC, &lamp, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }

private:
    static constexpr int kMargin = 2;
    static constexpr COLORREF kGreen = RGB(0, 255, 0);

    bool m_lit = false;
};

} // namespace omvi
