#include "Gauge.h"

#include "Platform/Boundary.h"
#include "Platform/Module.h"

#include <new>

namespace omvi
{
namespace
{

using util::Gauge;

constexpr char kClassName[] = "Gauge";
constexpr DWORD k3DStyle = 0x8000;
constexpr int kGaugeSlot = 0;

bool Is3D(HWND window)
{
    return GetWindowLongA(window, GWL_STYLE) & k3DStyle;
}

RECT ClientArea(HWND window)
{
    RECT area{};
    GetClientRect(window, &area);
    return area;
}

LRESULT Repaint(HWND window, RECT area, bool erase = false)
{
    InvalidateRect(window, &area, erase);
    UpdateWindow(window);
    return 0;
}

LRESULT RepaintBar(HWND window, const Gauge& gauge)
{
    return Repaint(window, BarArea(gauge, ClientArea(window), Is3D(window)));
}

LRESULT Paint(HWND window, const Gauge& gauge)
{
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    ExportBoundary([&] { PaintGauge(paint.hdc, gauge, ClientArea(window), Is3D(window)); });
    EndPaint(window, &paint);
    return 0;
}

LRESULT HandleMessage(HWND window, Gauge& gauge, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto value = static_cast<uint32_t>(lParam);
    switch (message)
    {
    case WM_PAINT:
        return Paint(window, gauge);

    case kGaugeSetRange:
        gauge.range = value;
        return RepaintBar(window, gauge);
    case kGaugeSetPosition:
        gauge.position = value;
        return RepaintBar(window, gauge);
    case kGaugeAddToPosition:
        gauge.position += value;
        return RepaintBar(window, gauge);
    case kGaugeSetOrientation:
        gauge.orientation = LOWORD(wParam);
        return RepaintBar(window, gauge);
    case kGaugeSetForeground:
        gauge.foreground = value;
        return 0;
    case kGaugeSetBackground:
        gauge.background = value;
        return 0;
    case kGaugeSet3DWidth:
        gauge.width3D = LOWORD(wParam);
        return Repaint(window, ClientArea(window));
    case kGaugeSetBezelWidth:
        gauge.bezelWidth = LOWORD(wParam);
        return Repaint(window, ClientArea(window));
    case WM_SETFONT:
        gauge.font = reinterpret_cast<HFONT>(wParam);
        return LOWORD(lParam) ? Repaint(window, ClientArea(window), true) : 0;

    case kGaugeGetRange:
        return static_cast<int32_t>(gauge.range);
    case kGaugeGetPosition:
        return static_cast<int32_t>(gauge.position);
    case kGaugeGetOrientation:
        return gauge.orientation;
    case kGaugeGetForeground:
        return gauge.foreground;
    case kGaugeGetBackground:
        return gauge.background;
    case kGaugeGet3DWidth:
        return gauge.width3D;
    case kGaugeGetBezelWidth:
        return gauge.bezelWidth;
    case WM_GETFONT:
        return gauge.font == GetStockObject(SYSTEM_FONT) ? 0 : reinterpret_cast<LRESULT>(gauge.font);

    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

/// The window owns its `Gauge` from its first message to its last.
LRESULT CALLBACK GaugeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(window, kGaugeSlot, reinterpret_cast<LONG_PTR>(new (std::nothrow) Gauge));
    else if (message == WM_NCDESTROY)
        delete reinterpret_cast<Gauge*>(SetWindowLongPtrA(window, kGaugeSlot, 0));

    if (auto* gauge = reinterpret_cast<Gauge*>(GetWindowLongPtrA(window, kGaugeSlot)))
        return HandleMessage(window, *gauge, message, wParam, lParam);
    return message == WM_NCCREATE ? FALSE : DefWindowProcA(window, message, wParam, lParam);
}

/// The class outlives `FreeLibrary`, so its window procedure has to as well.
bool KeepLibraryLoaded()
{
    HMODULE library;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, kClassName,
                              &library);
}

bool RegisterGaugeClass()
{
    static ATOM registered = 0;
    const WNDCLASSA gaugeClass{.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS,
                               .lpfnWndProc = GaugeProcedure,
                               .cbWndExtra = sizeof(Gauge*),
                               .hInstance = ThisModule(),
                               .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                               .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                               .lpszClassName = kClassName};
    if (!registered && KeepLibraryLoaded())
        registered = RegisterClassA(&gaugeClass);
    return registered != 0;
}

} // namespace

HWND WINAPI CreateProgressBar(int range, WORD orientation, BOOL is3D, WORD width3D, WORD bezelWidth, HFONT font,
                              COLORREF foreground, COLORREF background, const RECT* place, HWND parent)
{
    if (!place || !RegisterGaugeClass())
        return nullptr;
    const HWND bar =
        CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE | (is3D ? k3DStyle : 0), place->left, place->top,
                        static_cast<short>(place->right - place->left + 1),
                        static_cast<short>(place->bottom - place->top + 1), parent, nullptr, ThisModule(), nullptr);
    if (!bar)
        return nullptr;

    const struct
    {
        bool isGiven;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } settings[] = {
        {range != 0, kGaugeSetRange, 0, range},
        {orientation != 0, kGaugeSetOrientation, orientation, 0},
        {width3D != 0, kGaugeSet3DWidth, width3D, 0},
        {bezelWidth != 0, kGaugeSetBezelWidth, bezelWidth, 0},
        {font != nullptr, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE},
        {foreground != CLR_INVALID, kGaugeSetForeground, 0, static_cast<LPARAM>(foreground)},
        {background != CLR_INVALID, kGaugeSetBackground, 0, static_cast<LPARAM>(background)},
    };
    for (const auto& [isGiven, message, wParam, lParam] : settings)
        if (isGiven)
            SendMessageA(bar, message, wParam, lParam);

    // The first settings may have painted it already, in the default font and colours.
    InvalidateRect(bar, nullptr, FALSE);
    return bar;
}

void WINAPI SetProgressPos(HWND bar, int value, BOOL isDelta)
{
    SendMessageA(bar, isDelta ? kGaugeAddToPosition : kGaugeSetPosition, 0, value);
}

} // namespace omvi
