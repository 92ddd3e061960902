#pragma once

#include "Platform/IniFile.h"
#include "Platform/CustomWindow.h"

namespace omvi::discstart
{

inline constexpr char kProgramTitle[] = "DiscStart";

/// The main window: centred, of a fixed size, and hidden at first. Closing it ends the thread's message loop.
class CMainFrame : public CustomWindow
{
public:
    explicit CMainFrame(const IniFile& settings);

private:
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace omvi::discstart
