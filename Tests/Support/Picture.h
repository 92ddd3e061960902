#pragma once

#include "Platform/Bytes.h"

#include <string>

#include <windows.h>

namespace omvi
{

/// Saves grey pixels of 8 or 16 bits, top row first and without padding, as a PNG file.
void SaveGreyPicture(const std::string& path, int width, int height, ByteView pixels);

/// Saves a window with its frame, as it is on the screen, as a PNG file.
void SaveScreenshot(const std::string& path, HWND window);

} // namespace omvi
