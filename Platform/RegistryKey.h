#pragma once

#include "Platform/Handle.h"

#include <optional>
#include <string>

namespace omvi
{

OMVI_OWNER(KeyHandle, HKEY, RegCloseKey);

/// An open key of the registry. The empty value name is the key's default value.
class RegistryKey : public KeyHandle
{
public:
    /// Empty when the key cannot be opened; it then has no values.
    static RegistryKey Open(HKEY root, const std::string& path, REGSAM access = KEY_READ);

    /// Opens or creates a key for writing. Throws `Win32Error`, as the writing functions do.
    static RegistryKey Create(HKEY root, const std::string& path);

    /// Nothing for a value that is missing or of another type.
    std::optional<std::string> ReadText(const std::string& name = {}) const;

    void WriteText(const std::string& name, const std::string& value) const;
    void WriteNumber(const std::string& name, DWORD value) const;
};

} // namespace omvi
