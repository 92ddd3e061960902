#include "Platform/CustomWindow.h"

#include "Platform/Boundary.h"
#include "Platform/Module.h"
#include "Platform/Win32Error.h"

namespace omvi
{

CustomWindow::~CustomWindow()
{
    if (m_window)
    {
        SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

void CustomWindow::Create(const char* className, const std::string& title, DWORD style, const RECT& place, HWND parent)
{
    const WNDCLASSA windowClass{.lpfnWndProc = Procedure,
                                .hInstance = ThisModule(),
                                .hCursor = LoadCursor(nullptr, IDC_ARROW),
                                .hbrBackground = GetSysColorBrush(COLOR_WINDOW),
                                .lpszClassName = className};
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, className, title.c_str(), style, place.left, place.top, place.right - place.left,
                               place.bottom - place.top, parent, nullptr, ThisModule(), nullptr);
    if (!m_window)
        ThrowLastError("Cannot create a window of class", className);
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CALLBACK CustomWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::optional<LRESULT> result;
    if (auto* self = reinterpret_cast<CustomWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
    {
        if (message == WM_NCDESTROY)
            self->m_window = nullptr;
        else
            ExportBoundary([&] { result = self->OnMessage(message, wParam, lParam); });
    }
    return result ? *result : DefWindowProcA(window, message, wParam, lParam);
}

} // namespace omvi
