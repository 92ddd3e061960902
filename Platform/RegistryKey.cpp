#include "Platform/RegistryKey.h"

#include "Platform/Bytes.h"
#include "Platform/Win32Error.h"

namespace omvi
{
namespace
{

void WriteValue(HKEY key, const std::string& name, DWORD type, const void* data, size_t size)
{
    if (const LSTATUS status =
            RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)))
        throw Win32Error{"Cannot write the registry value " + name, static_cast<DWORD>(status)};
}

} // namespace

RegistryKey RegistryKey::Open(HKEY root, const std::string& path, REGSAM access)
{
    RegistryKey key;
    RegOpenKeyExA(root, path.c_str(), 0, access, key.Receive());
    return key;
}

RegistryKey RegistryKey::Create(HKEY root, const std::string& path)
{
    RegistryKey key;
    if (const LSTATUS status =
            RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, key.Receive(), nullptr))
        throw Win32Error{"Cannot create the registry key " + path, static_cast<DWORD>(status)};
    return key;
}

std::optional<std::string> RegistryKey::ReadText(const std::string& name) const
{
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(Get(), name.c_str(), nullptr, &type, nullptr, &size) ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    std::string text(size, '\0');
    if (RegQueryValueExA(Get(), name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size))
        return std::nullopt;
    return std::string{FieldText(text)};
}

void RegistryKey::WriteText(const std::string& name, const std::string& value) const
{
    WriteValue(Get(), name, REG_SZ, value.c_str(), value.size() + 1);
}

void RegistryKey::WriteNumber(const std::string& name, DWORD value) const
{
    WriteValue(Get(), name, REG_DWORD, &value, sizeof value);
}

} // namespace omvi
