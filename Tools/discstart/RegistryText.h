#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace omvi::discstart
{

/// Nothing when the key cannot be opened or the value is not REG_SZ. A value that is missing or longer than a path is
/// the empty text, as is the empty value name, which only tests the key.
std::optional<std::string> ReadRegString(HKEY root, const std::string& key, const std::string& valueName = {});

bool WriteRegString(HKEY root, const std::string& key, const std::string& valueName, const std::string& text);

} // namespace omvi::discstart
