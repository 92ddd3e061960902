#pragma once

#include "Platform/Handle.h"

#include <string>

namespace omvi::design_area
{

/// The control's window: the picture, a rule in the accent colour, and the text, which is also its window text.
class Band
{
public:
    void Open(HWND parent, const RECT& place);
    void Close() { m_window.Reset(); }

    void SetBackColour(COLORREF colour);
    void SetTextColour(COLORREF colour);
    void SetAccentColour(COLORREF colour);
    void SetPicture(HBITMAP picture);
    void SetFont(HFONT font);
    void SetText(const std::string& text);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc, const RECT& area) const;
    void Repaint() const;

    COLORREF m_backColour = 0;
    COLORREF m_textColour = 0;
    COLORREF m_accentColour = 0;
    BitmapHandle m_picture;
    FontHandle m_font;
    std::string m_text;
    WindowHandle m_window;
};

} // namespace omvi::design_area
