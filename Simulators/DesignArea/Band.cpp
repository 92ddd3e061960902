#include "Band.h"

#include "Platform/Module.h"

namespace omvi::design_area
{
namespace
{

constexpr char kWindowClass[] = "DesignAreaBand";
constexpr int kMargin = 10;
constexpr int kRuleHeight = 2;

void Fill(HDC dc, const RECT& area, COLORREF colour)
{
    FillRect(dc, &area, BrushHandle{CreateSolidBrush(colour)}.Get());
}

} // namespace

void Band::Open(HWND parent, const RECT& place)
{
    const WNDCLASSA windowClass{.lpfnWndProc = Procedure, .hInstance = ThisModule(), .lpszClassName = kWindowClass};
    RegisterClassA(&windowClass);
    m_window.Reset(CreateWindowA(kWindowClass, m_text.c_str(), WS_CHILD | WS_VISIBLE, place.left, place.top,
                                 place.right - place.left, place.bottom - place.top, parent, nullptr, ThisModule(),
                                 nullptr));
    SetWindowLongPtrA(m_window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Band::SetBackColour(COLORREF colour)
{
    m_backColour = colour;
    Repaint();
}

void Band::SetTextColour(COLORREF colour)
{
    m_textColour = colour;
    Repaint();
}

void Band::SetAccentColour(COLORREF colour)
{
    m_accentColour = colour;
    Repaint();
}

void Band::SetPicture(HBITMAP picture)
{
    m_picture.Reset(static_cast<HBITMAP>(CopyImage(picture, IMAGE_BITMAP, 0, 0, 0)));
    Repaint();
}

void Band::SetFont(HFONT font)
{
    m_font.Reset(font);
    Repaint();
}

void Band::SetText(const std::string& text)
{
    m_text = text;
    SetWindowTextA(m_window.Get(), text.c_str());
    Repaint();
}

void Band::Repaint() const
{
    if (m_window)
        InvalidateRect(m_window.Get(), nullptr, FALSE);
}

LRESULT CALLBACK Band::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* band = reinterpret_cast<const Band*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message != WM_PAINT || !band)
        return DefWindowProcA(window, message, wParam, lParam);
    RECT area;
    GetClientRect(window, &area);
    PAINTSTRUCT paint;
    band->Paint(BeginPaint(window, &paint), area);
    EndPaint(window, &paint);
    return 0;
}

void Band::Paint(HDC dc, const RECT& area) const
{
    Fill(dc, area, m_backColour);
    RECT rest = area;
    InflateRect(&rest, -kMargin, -kMargin);

    if (BITMAP picture; GetObjectA(m_picture.Get(), sizeof picture, &picture))
    {
        const MemoryDc source{CreateCompatibleDC(dc)};
        SelectObject(source.Get(), m_picture.Get());
        BitBlt(dc, rest.left, rest.top, picture.bmWidth, picture.bmHeight, source.Get(), 0, 0, SRCCOPY);
        rest.top += picture.bmHeight + kMargin;
    }
    Fill(dc, {rest.left, rest.top, rest.right, rest.top + kRuleHeight}, m_accentColour);
    rest.top += kRuleHeight + kMargin;

    SelectObject(dc, m_font ? m_font.Get() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_textColour);
    // A word that is wider than a line may run into the margin.
    DrawTextA(dc, m_text.c_str(), -1, &rest, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
}

} // namespace omvi::design_area
