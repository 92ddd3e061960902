#pragma once

#include <windows.h>

namespace omvi
{

/// Shows the hourglass for as long as it lives.
class WaitCursor
{
public:
    WaitCursor() = default;
    WaitCursor(const WaitCursor&) = delete;
    ~WaitCursor() { SetCursor(m_previous); }

private:
    HCURSOR m_previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
};

} // namespace omvi
