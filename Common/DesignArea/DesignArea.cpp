#include "Common/DesignArea/DesignArea.h"

#include "Common/DesignArea/DesignAreaControl.h"
#include "Platform/ControlHost.h"
#include "Platform/Module.h"

#include <ocidl.h>

#include <utility>

namespace omvi
{
namespace
{

constexpr COLORREF kBackColour = RGB(101, 117, 169);
constexpr COLORREF kTextColour = RGB(214, 222, 246);
constexpr COLORREF kAccentColour = RGB(255, 153, 51);

/// A window that draws nothing itself: the control fills it.
const char* ContainerClass()
{
    const WNDCLASSA container{
        .lpfnWndProc = DefWindowProcA, .hInstance = ThisModule(), .lpszClassName = "WyDesignAreaContainer"};
    RegisterClassA(&container);
    return container.lpszClassName;
}

void Widen(HWND window, int pixels)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + pixels, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

CWyDesignArea::~CWyDesignArea()
{
    if (IsWindow(m_window))
        DestroyWindow(m_window);
}

bool CWyDesignArea::AddToDialog(HWND dialog, int bitmapId, int width)
{
    const BitmapHandle picture{static_cast<HBITMAP>(
        LoadImageA(ThisModule(), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))};
    Widen(dialog, width);
    const bool created = CreateDesignArea(dialog, picture.Get(), width);
    if (!created)
        Widen(dialog, -width);
    return created;
}

bool CWyDesignArea::CreateDesignArea(HWND dialog, HBITMAP picture, int width, int controlId, FontHandle font)
{
    RECT band{};
    GetClientRect(dialog, &band);
    band.left = band.right - width;
    if (!Create("WyDesignArea", WS_CHILD | WS_VISIBLE, band, dialog, controlId))
        return false;
    SetProperty5("");
    SetProperty1(kBackColour);
    SetProperty3(kTextColour);
    if (font)
        SetProperty6(std::move(font));
    SetProperty4(kAccentColour);
    if (picture)
        SetProperty2(picture);
    return true;
}

bool CWyDesignArea::Create(const std::string& windowName, DWORD style, const RECT& place, HWND parent, int controlId)
try
{
    const ComPtr<IDispatch> control = CreateInstance<IDispatch>(kDesignAreaClassId, CLSCTX_INPROC_SERVER);
    if (ComPtr<IPersistStreamInit> state; SUCCEEDED(control.As(&state)))
        state->InitNew();

    WindowHandle window{CreateWindowExA(0, ContainerClass(), windowName.c_str(), style | WS_CLIPCHILDREN, place.left,
                                        place.top, place.right - place.left, place.bottom - place.top, parent,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), ThisModule(),
                                        nullptr)};
    if (!window)
        return false;
    m_container = EmbedControl(control.Get(), window.Get());
    m_control = Dispatch{control.Get()};
    m_window = window.Release();
    return true;
}
catch (const ComError&)
{
    return false;
}

void CWyDesignArea::SetProperty1(COLORREF backColour)
{
    Put(DesignAreaProperty::kBackColour, ToVariant(backColour));
}

void CWyDesignArea::SetProperty2(HBITMAP picture)
{
    Put(DesignAreaProperty::kPicture, ToVariant(HandleToLong(picture)));
}

void CWyDesignArea::SetProperty3(COLORREF textColour)
{
    Put(DesignAreaProperty::kTextColour, ToVariant(textColour));
}

void CWyDesignArea::SetProperty4(COLORREF accentColour)
{
    Put(DesignAreaProperty::kAccentColour, ToVariant(accentColour));
}

void CWyDesignArea::SetProperty5(const std::string& text)
{
    Put(DesignAreaProperty::kText, ToVariant(text));
}

void CWyDesignArea::SetProperty6(FontHandle font)
{
    if (Put(DesignAreaProperty::kFont, ToVariant(HandleToLong(font.Get()))))
        std::ignore = font.Release();
}

bool CWyDesignArea::Put(DISPID property, const _variant_t& value)
try
{
    if (m_control)
        m_control.Put(property, value);
    return bool{m_control};
}
catch (const ComError&)
{
    return false; // The band is decoration: it must not stop a take.
}

} // namespace omvi
