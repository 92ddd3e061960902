// Stands in for the serial switch program. Its window's caption shows its switches, and it answers the commands that
// turn its notification on and off with their own number and, in the high word, whether that changed anything.

#include "Platform/MessageLoop.h"

#include <utility>

namespace
{

constexpr char kWindowClass[] = "wcQmUCom";
constexpr WPARAM kEnableCommand = 1001;
constexpr WPARAM kDisableCommand = 1002;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    static bool notifies = false;
    if (message == WM_COMMAND && (wParam == kEnableCommand || wParam == kDisableCommand))
    {
        const bool before = std::exchange(notifies, wParam == kEnableCommand);
        return MAKELRESULT(wParam, before != notifies);
    }
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char* switches, int show)
{
    const WNDCLASSA windowClass{.lpfnWndProc = Procedure, .hInstance = instance, .lpszClassName = kWindowClass};
    RegisterClassA(&windowClass);
    const HWND window =
        CreateWindowA(kWindowClass, switches, WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    return omvi::RunMessageLoop();
}
