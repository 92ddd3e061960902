#pragma once

#include "Platform/Dispatch.h"
#include "Platform/Handle.h"

#include <string>

namespace omvi
{

/// The band with a picture and a text at the right edge of a dialog. VANTIRO's control draws it; where that is not
/// installed, there is no band and the setters do nothing. Nothing here throws.
class CWyDesignArea
{
public:
    static constexpr int kControlId = 3013;

    CWyDesignArea() = default;
    CWyDesignArea(const CWyDesignArea&) = delete;
    ~CWyDesignArea();

    /// Widens the dialog by a band with a bitmap of this module's resources. Without the control it keeps its size.
    bool AddToDialog(HWND dialog, int bitmapId, int width);

    /// The band in the house colours, without text, over the rightmost `width` pixels of the dialog. The picture may be
    /// null, and can be deleted afterwards. A font, where one is given, passes to the control.
    bool CreateDesignArea(HWND dialog, HBITMAP picture, int width, int controlId = kControlId, FontHandle font = {});

    /// The bare control.
    bool Create(const std::string& windowName, DWORD style, const RECT& place, HWND parent, int controlId);

    void SetProperty1(COLORREF backColour);
    void SetProperty2(HBITMAP picture);
    void SetProperty3(COLORREF textColour);
    void SetProperty4(COLORREF accentColour);
    void SetProperty5(const std::string& text);
    /// The font passes to the control.
    void SetProperty6(FontHandle font);

private:
    bool Put(DISPID property, const _variant_t& value);

    ComPtr<IUnknown> m_container; ///< Not every system keeps it alive for its window.
    Dispatch m_control;
    HWND m_window = nullptr; ///< Goes with its dialog, or with this object if that ends first.
};

} // namespace omvi
