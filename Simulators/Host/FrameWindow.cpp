#include "Simulators/Host/FrameWindow.h"

#include "Common/Host/HostNames.h"
#include "Platform/Module.h"
#include "Platform/Win32Error.h"

namespace omvi::host
{
namespace
{

/// The receiver deletes the atom.
std::string TakeAtom(ATOM atom)
{
    char text[256];
    const UINT length = GlobalGetAtomNameA(atom, text, sizeof text);
    GlobalDeleteAtom(atom);
    return {text, length};
}

LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND || window != FindWindowA(kConstancyFrameClass, nullptr))
        return DefWindowProcA(window, message, wParam, lParam);
    auto& shared = *reinterpret_cast<SharedState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    const std::scoped_lock lock{shared.mutex};
    const WORD id = LOWORD(wParam);
    shared.state.constancyCommands.push_back(
        {id, id == kConstancyImageCommand ? TakeAtom(static_cast<ATOM>(lParam)) : ""});
    return 0;
}

} // namespace

FrameWindow::FrameWindow(const char* className, const char* title, SharedState& shared)
{
    const WNDCLASSA windowClass{.lpfnWndProc = FrameProcedure,
                                .hInstance = ThisModule(),
                                .hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE),
                                .lpszClassName = className};
    RegisterClassA(&windowClass);
    m_window.Reset(CreateWindowA(className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 1200, 900, nullptr,
                                 nullptr, ThisModule(), nullptr));
    if (!m_window)
        ThrowLastError("Cannot create the window", title);
    SetWindowLongPtrA(m_window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&shared));
}

} // namespace omvi::host
