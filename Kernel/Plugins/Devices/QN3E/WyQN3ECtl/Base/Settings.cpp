#include "Base/Settings.h"

#include "Common/Log/LogFile.h"
#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "Platform/Path.h"

namespace omvi::ctl
{

const Paths& ProgramPaths()
{
    static const Paths paths = [] {
        const std::string folder = ProgramFolder();
        const std::string log = OpenDailyLog(folder, "WyQN3ECtl.log", true).path;
        return Paths{folder, folder + "WyQN3E.ini", log, FolderOf(log) + "WyQN3ECtlComm.xml"};
    }();
    return paths;
}

std::string ReadSetting(const std::string& section, const std::string& key)
{
    return IniFile{ProgramPaths().settings}.ReadText(section, key);
}

bool IsSwitchedOn(const char* key)
{
    return IniFile{ProgramPaths().settings}.ReadInt("CONFIG", key, 0) != 0;
}

} // namespace omvi::ctl
