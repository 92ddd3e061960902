#pragma once

#include "Platform/Handle.h"

namespace omvi
{

/// A visible window without a frame.
inline WindowHandle MakeWindow(int left = 100, int top = 100, int width = 400, int height = 300)
{
    return WindowHandle{CreateWindowA("Static", "", WS_POPUP | WS_VISIBLE, left, top, width, height, nullptr, nullptr,
                                      nullptr, nullptr)};
}

inline RECT PlaceOf(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

} // namespace omvi
