#include "Road.h"

#include "Platform/File.h"
#include "Platform/Text.h"
#include "Tests/Support/Workstation.h"

#include <algorithm>

namespace omvi::endurance
{
namespace
{

constexpr char kAside[] = ".aside";

} // namespace

bool AnyFileHolds(const std::string& folder, const std::string& pattern, std::string_view bytes)
{
    return !bytes.empty() && std::ranges::any_of(FindFiles(folder + pattern), [&](const WIN32_FIND_DATAA& file) {
        return !(file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
               ReadTextFile(folder + file.cFileName).find(bytes) != std::string::npos;
    });
}

BlockedFolder::BlockedFolder(const std::string& folder) : m_path{TrimRight(folder, "\\")}
{
    if (!CreateFolders(folder) || !MoveFileA(m_path.c_str(), (m_path + kAside).c_str()))
        ThrowLastError("Cannot move", m_path);
    WriteTextFile(m_path, "");
}

BlockedFolder::~BlockedFolder()
{
    DeleteFileA(m_path.c_str());
    MoveFileA((m_path + kAside).c_str(), m_path.c_str());
}

} // namespace omvi::endurance
