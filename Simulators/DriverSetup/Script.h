#pragma once

#include "Platform/IniFile.h"

#include <windows.h>

// The stand-ins for DIFxAPI and newdev serve a program that is copied into their folder.

namespace omvi::driversetup
{

inline constexpr char kFolder[] = "C:\\DriverSetup\\";

/// What the next call answers, and what the last one was.
class Script
{
public:
    void Expect(DWORD result, bool needsRestart) const
    {
        m_file.WriteInt("Script", "Result", static_cast<int>(result));
        m_file.WriteInt("Script", "Restart", needsRestart);
        m_file.WriteText("Script", "Call", "");
    }

    std::string LastCall() const { return m_file.ReadText("Script", "Call"); }

    DWORD Answer(const std::string& call, BOOL* needsRestart = nullptr) const
    {
        m_file.WriteText("Script", "Call", call);
        if (needsRestart)
            *needsRestart = m_file.ReadInt("Script", "Restart", FALSE);
        return static_cast<DWORD>(m_file.ReadInt("Script", "Result", ERROR_SUCCESS));
    }

private:
    IniFile m_file{std::string{kFolder} + "script.ini"};
};

} // namespace omvi::driversetup
