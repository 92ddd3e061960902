#pragma once

#include "Platform/Handle.h"
#include "Simulators/Host/SimulatedHost.h"

namespace omvi::host
{

/// One of the host's two frame windows, which plug-ins find by their class.
class FrameWindow
{
public:
    FrameWindow(const char* className, const char* title, SharedState& shared);

private:
    WindowHandle m_window;
};

} // namespace omvi::host
