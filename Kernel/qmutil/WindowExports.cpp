#include "QmUtil.h"

#include "Platform/Boundary.h"
#include "Platform/Handle.h"

#include <algorithm>
#include <span>
#include <vector>

namespace omvi
{
namespace
{

struct Span
{
    LONG start;
    LONG end;
};

/// Where something of that size starts in the middle of `parent`. When it is too large for `limits`, its start shows.
LONG CentredStart(LONG size, Span parent, Span limits)
{
    const LONG start = parent.start + (parent.end - parent.start - size) / 2;
    return std::max(std::min(start, limits.end - size), limits.start);
}

} // namespace

BOOL WINAPI CenterWindow(HWND window)
{
    const HWND parent = GetParent(window);
    RECT own;
    MONITORINFO monitor{.cbSize = sizeof monitor};
    if (!GetWindowRect(window, &own) ||
        !GetMonitorInfoA(MonitorFromWindow(parent ? parent : window, MONITOR_DEFAULTTONEAREST), &monitor))
        return FALSE;

    const RECT& work = monitor.rcWork;
    RECT around = work;
    if (parent)
        GetWindowRect(parent, &around);
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    return MoveWindow(window, CentredStart(width, {around.left, around.right}, {work.left, work.right}),
                      CentredStart(height, {around.top, around.bottom}, {work.top, work.bottom}), width, height, TRUE);
}

BOOL WINAPI CenterBitmap(HWND window, HBITMAP bitmap)
{
    RECT client;
    BITMAP facts;
    if (!GetClientRect(window, &client) || !GetObjectA(bitmap, sizeof facts, &facts))
        return FALSE;

    const HDC target = GetDC(window);
    const ScopeExit release{[&] { ReleaseDC(window, target); }};
    const MemoryDc source{CreateCompatibleDC(target)};
    return source && SelectObject(source.Get(), bitmap) &&
           BitBlt(target, (client.right - facts.bmWidth) / 2, (client.bottom - facts.bmHeight) / 2, facts.bmWidth,
                  facts.bmHeight, source.Get(), 0, 0, SRCCOPY);
}

BOOL WINAPI SetListTabs(HWND listBox, int count, WORD denominator, const WORD* widths)
{
    // A dialog unit is a quarter of the base unit, but the callers' column widths are tuned to this factor.
    constexpr int kUnitsPerBaseUnit = 5;

    RECT client;
    if (count < 0 || denominator == 0 || !GetClientRect(listBox, &client))
        return FALSE;
    return ExportBoundary(false, [&] {
        std::vector<int> stops;
        int pixels = 0;
        for (const WORD width : std::span{widths, static_cast<size_t>(count)})
        {
            pixels += MulDiv(client.right + 1, width, denominator);
            stops.push_back(pixels * kUnitsPerBaseUnit / LOWORD(GetDialogBaseUnits()));
        }
        return SendMessageA(listBox, LB_SETTABSTOPS, stops.size(), reinterpret_cast<LPARAM>(stops.data())) != FALSE;
    });
}

} // namespace omvi
