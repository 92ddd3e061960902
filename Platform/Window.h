#pragma once

#include <windows.h>

#include <string>

namespace omvi
{

/// In the work area of the monitor that has the window's owner.
void CenterOnScreen(HWND window);

/// Shows a window and paints all of it now, for a thread that will not be idle soon.
void ShowAtOnce(HWND window);

/// Opens a file in the program that the user has chosen for its type.
void OpenDocument(const std::string& path);

} // namespace omvi
