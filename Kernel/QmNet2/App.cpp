#include "App.h"

#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "QmNetThreadCaller.h"

namespace omvi
{

const CQmNet2App& CQmNet2App::Instance()
{
    static const CQmNet2App app;
    return app;
}

CQmNet2App::CQmNet2App()
{
    InitInstance();
}

CQmNet2App::~CQmNet2App()
{
    ExitInstance();
    CQmNetThreadCaller::DeleteInstance();
}

void CQmNet2App::InitInstance()
{
    const std::string folder = ModuleFolder(ThisModule());
    const bool enabled = IniFile{folder + "QmNet2.ini"}.ReadInt("CONFIG", "NetLog", 0) != 0;
    m_log = OpenDailyLog(folder, "QmNet2.log", enabled);
    WriteLogMessage(m_log, LogLevel::Information, "CQmNet2App::InitInstance() started");
}

void CQmNet2App::ExitInstance()
{
    WriteLogMessage(m_log, LogLevel::Information, "CQmNet2App::ExitInstance() module exiting normally");
}

void LogError(const std::string& text)
{
    WriteLogMessage(CQmNet2App::Instance().Log(), LogLevel::Error, "%s", text.c_str());
}

} // namespace omvi
