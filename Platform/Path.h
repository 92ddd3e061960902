#pragma once

#include <string>
#include <string_view>

// Windows paths as text. Throughout the system the path of a folder ends with a backslash.

namespace omvi
{

/// Everything up to and including the last backslash or slash; empty without one.
std::string FolderOf(std::string_view path);

/// Everything behind the last backslash, slash or colon.
std::string FileNameOf(std::string_view path);

/// The file name's extension with its dot; empty without one.
std::string ExtensionOf(std::string_view path);

std::string WithExtension(std::string_view path, std::string_view extension);

/// The path with a closing backslash. An empty path stays empty.
std::string AsFolder(std::string_view path);

} // namespace omvi
