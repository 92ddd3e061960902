#include "RegistryText.h"

#include "Platform/RegistryKey.h"
#include "Platform/Win32Error.h"

namespace omvi::discstart
{

std::optional<std::string> ReadRegString(HKEY root, const std::string& key, const std::string& valueName)
{
    const RegistryKey opened = RegistryKey::Open(root, key);
    if (!opened)
        return std::nullopt;
    char text[MAX_PATH + 1]{};
    DWORD size = MAX_PATH;
    DWORD type = REG_NONE;
    if (valueName.empty() ||
        RegQueryValueExA(opened.Get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text), &size))
        return "";
    return type == REG_SZ ? std::optional<std::string>{text} : std::nullopt;
}

bool WriteRegString(HKEY root, const std::string& key, const std::string& valueName, const std::string& text)
try
{
    RegistryKey::Create(root, key).WriteText(valueName, text);
    return true;
}
catch (const Win32Error&)
{
    return false;
}

} // namespace omvi::discstart
