#include "Gauge.h"

#include "Platform/Text.h"

#include <algorithm>

namespace omvi::util
{
namespace
{

constexpr int kOutlineWidth = 1;

HBRUSH StockBrush(int id)
{
    return static_cast<HBRUSH>(GetStockObject(id));
}

/// Draws a band along the inside of the area, mitred where its two brushes meet, and takes it off the area.
void PaintBand(HDC dc, RECT& area, int width, HBRUSH topLeft, HBRUSH bottomRight)
{
    const auto fill = [dc](RECT line, HBRUSH brush) { FillRect(dc, &line, brush); };
    for (; width > 0 && !IsRectEmpty(&area); --width, InflateRect(&area, -1, -1))
    {
        fill({area.left, area.top, area.right, area.top + 1}, topLeft);
        fill({area.left, area.top, area.left + 1, area.bottom}, topLeft);
        fill({area.left, area.bottom - 1, area.right, area.bottom}, bottomRight);
        fill({area.right - 1, area.top, area.right, area.bottom}, bottomRight);
    }
}

void PaintFrames(HDC dc, const Gauge& gauge, RECT area, bool is3D)
{
    const HBRUSH black = StockBrush(BLACK_BRUSH);
    const HBRUSH white = StockBrush(WHITE_BRUSH);
    const HBRUSH grey = StockBrush(GRAY_BRUSH);
    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    PaintBand(dc, area, kOutlineWidth, black, black);
    if (!is3D)
        return;
    PaintBand(dc, area, gauge.width3D, white, grey);
    PaintBand(dc, area, gauge.bezelWidth, face, face);
    PaintBand(dc, area, gauge.width3D, grey, white);
    PaintBand(dc, area, kOutlineWidth, black, black);
}

/// The gauge's share of a whole.
LONG ShareOf(const Gauge& gauge, LONG whole)
{
    const uint64_t range = std::max(gauge.range, 1u);
    return static_cast<LONG>(std::min<uint64_t>(gauge.position, range) * static_cast<uint64_t>(whole) / range);
}

struct Parts
{
    RECT filled;
    RECT unfilled;
};

Parts Divide(const Gauge& gauge, RECT bar)
{
    const LONG across = ShareOf(gauge, bar.right - bar.left);
    const LONG upright = ShareOf(gauge, bar.bottom - bar.top);
    RECT filled = bar;
    RECT unfilled = bar;
    switch (gauge.orientation)
    {
    case kGaugeFromRight:
        filled.left = unfilled.right = bar.right - across;
        break;
    case kGaugeFromBottom:
        filled.top = unfilled.bottom = bar.bottom - upright;
        break;
    case kGaugeFromTop:
        filled.bottom = unfilled.top = bar.top + upright;
        break;
    default:
        filled.right = unfilled.left = bar.left + across;
    }
    return {filled, unfilled};
}

void PaintBar(HDC dc, const Gauge& gauge, RECT bar)
{
    const std::string text = Format("%3ld%%", ShareOf(gauge, 100));
    const auto length = static_cast<int>(text.size());
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), length, &extent);

    const auto paintPart = [&](RECT part, COLORREF ink, COLORREF paper) {
        SetTextColor(dc, ink);
        SetBkColor(dc, paper);
        ExtTextOutA(dc, (bar.left + bar.right - extent.cx) / 2, (bar.top + bar.bottom - extent.cy) / 2,
                    ETO_OPAQUE | ETO_CLIPPED, &part, text.c_str(), length, nullptr);
    };
    const auto [filled, unfilled] = Divide(gauge, bar);
    paintPart(unfilled, gauge.foreground, gauge.background);
    paintPart(filled, gauge.background, gauge.foreground);
}

} // namespace

RECT BarArea(const Gauge& gauge, RECT client, bool is3D)
{
    const int frames = is3D ? 2 * (kOutlineWidth + gauge.width3D) + gauge.bezelWidth : kOutlineWidth;
    InflateRect(&client, -frames, -frames);
    return client;
}

void PaintGauge(HDC dc, const Gauge& gauge, RECT client, bool is3D)
{
    PaintFrames(dc, gauge, client, is3D);
    const RECT bar = BarArea(gauge, client, is3D);
    if (IsRectEmpty(&bar))
        return;
    const HGDIOBJ oldFont = SelectObject(dc, gauge.font ? gauge.font : GetStockObject(SYSTEM_FONT));
    PaintBar(dc, gauge, bar);
    SelectObject(dc, oldFont);
}

} // namespace omvi::util
