#include "Platform/Library.h"

#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Path.h"

namespace omvi
{
namespace
{

std::string SystemFolder()
{
    char folder[MAX_PATH];
    return AsFolder({folder, GetSystemDirectoryA(folder, sizeof folder)});
}

} // namespace

Library Library::LoadFrom(const std::string& path)
{
    return Library{LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)};
}

Library Library::Load(const std::string& fileName)
{
    for (const std::string& folder : {ModuleFolder(ThisModule()), ProgramFolder()})
        if (FileExists(folder + fileName))
            return LoadFrom(folder + fileName);
    return LoadSystem(fileName);
}

Library Library::LoadSystem(const std::string& fileName)
{
    return LoadFrom(SystemFolder() + fileName);
}

} // namespace omvi
