#include "Platform/Path.h"

namespace omvi
{

std::string FolderOf(std::string_view path)
{
    return std::string{path.substr(0, path.find_last_of("\\/") + 1)};
}

std::string FileNameOf(std::string_view path)
{
    return std::string{path.substr(path.find_last_of("\\/:") + 1)};
}

std::string ExtensionOf(std::string_view path)
{
    const std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == name.npos ? std::string{} : name.substr(dot);
}

std::string WithExtension(std::string_view path, std::string_view extension)
{
    path.remove_suffix(ExtensionOf(path).size());
    return std::string{path}.append(extension);
}

std::string AsFolder(std::string_view path)
{
    return std::string{path}.append(path.empty() || path.ends_with('\\') ? "" : "\\");
}

} // namespace omvi
