#pragma once

#include "Browser.h"

namespace omvi::discstart
{

/// The web browser control of Windows, silent and offline. Throws `ComError`.
std::unique_ptr<Browser> CreateWebBrowser(HWND window, BrowserEvents& events);

} // namespace omvi::discstart
