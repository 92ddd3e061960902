#pragma once

#include "QmUtil.h"

namespace omvi::util
{

/// All that decides how a gauge looks.
struct Gauge
{
    uint32_t range = 100;
    uint32_t position = 0;
    WORD orientation = kGaugeFromLeft;
    WORD width3D = 2;
    WORD bezelWidth = 2;
    HFONT font = nullptr; ///< null for the system font
    COLORREF foreground = RGB(0, 0, 255);
    COLORREF background = RGB(255, 255, 255);
};

/// The part of the client area that lies inside the frames.
RECT BarArea(const Gauge& gauge, RECT client, bool is3D);

void PaintGauge(HDC dc, const Gauge& gauge, RECT client, bool is3D);

} // namespace omvi::util
