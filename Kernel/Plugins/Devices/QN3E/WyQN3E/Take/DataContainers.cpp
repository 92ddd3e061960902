#include "Take/DataContainers.h"

#include "DateTime.h"
#include "Log.h"

#include "Platform/File.h"

#include <algorithm>
#include <ranges>

namespace omvi
{
namespace
{

constexpr char kNameFormat[] = "%Y%m%d%H%M%S";
constexpr size_t kNameLength = 14;

bool IsContainer(const WIN32_FIND_DATAA& entry)
{
    const std::string_view name = entry.cFileName;
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name.size() == kNameLength &&
           name.find_first_not_of("0123456789") == name.npos;
}

} // namespace

std::optional<std::string> CreateDataContainer(const std::string& root)
{
    const std::string folder = root + FormatNow(kNameFormat) + '\\';
    LogInformation("Creating datacontainer path: '%s'", folder.c_str());
    if (CreateDirectoryA(folder.c_str(), nullptr))
        return folder;
    LogError("Couldn't create datacontainer path: '%s'", folder.c_str());
    return std::nullopt;
}

bool CleanUpDataContainers(const std::string& root, int keep)
{
    std::vector<std::string> names;
    for (const WIN32_FIND_DATAA& entry : FindFiles(root + '*'))
        if (IsContainer(entry))
            names.emplace_back(entry.cFileName);
    std::ranges::sort(names, std::greater{});

    bool allDeleted = true;
    for (const std::string& name : names | std::views::drop(std::max(keep, 1)))
        allDeleted &= DeleteFolder(root + name + '\\');
    return allDeleted;
}

} // namespace omvi
