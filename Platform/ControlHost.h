#pragma once

#include "Platform/Com.h"

namespace omvi
{

/// Makes a window the container of an ActiveX control, with the host that comes with Windows. The control is shown
/// for as long as the result is kept. Throws `ComError`.
[[nodiscard]] ComPtr<IUnknown> EmbedControl(IUnknown* control, HWND window);

} // namespace omvi
