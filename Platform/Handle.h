#pragma once

#include "Platform/Owner.h"

#include <windows.h>

namespace omvi
{

/// `Owner` for a function of Windows, whose address is no constant.
#define OMVI_OWNER(Name, Type, close)                                                                                  \
    inline void Dispose##Name(Type handle)                                                                             \
    {                                                                                                                  \
        close(handle);                                                                                                 \
    }                                                                                                                  \
    using Name = Owner<Type, Dispose##Name>

OMVI_OWNER(Handle, HANDLE, CloseHandle);
OMVI_OWNER(WindowHandle, HWND, DestroyWindow);
OMVI_OWNER(IconHandle, HICON, DestroyIcon);
OMVI_OWNER(BitmapHandle, HBITMAP, DeleteObject);
OMVI_OWNER(BrushHandle, HBRUSH, DeleteObject);
OMVI_OWNER(FontHandle, HFONT, DeleteObject);
OMVI_OWNER(MemoryDc, HDC, DeleteDC);

/// For the functions that fail with INVALID_HANDLE_VALUE.
inline HANDLE NullIfInvalid(HANDLE handle)
{
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

} // namespace omvi
