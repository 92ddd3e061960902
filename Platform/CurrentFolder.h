#pragma once

#include "Platform/File.h"
#include "Platform/Path.h"

namespace omvi
{

inline std::string CurrentFolder()
{
    return AsFolder(AbsolutePath("."));
}

/// Makes a folder the process's current one, if it can be, and brings back the one before at its end.
class CurrentFolderScope
{
public:
    explicit CurrentFolderScope(const std::string& folder) { SetCurrentDirectoryA(folder.c_str()); }
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    ~CurrentFolderScope() { SetCurrentDirectoryA(m_previous.c_str()); }

private:
    std::string m_previous = CurrentFolder();
};

} // namespace omvi
