#include "Platform/IniFile.h"

#include "Platform/Text.h"

#include <windows.h>

namespace omvi
{

std::string IniFile::ReadText(const std::string& section, const std::string& key, const std::string& fallback) const
{
    return Read(section.c_str(), key.c_str(), fallback.c_str());
}

int IniFile::ReadInt(const std::string& section, const std::string& key, int fallback) const
{
    return static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), fallback, m_path.c_str()));
}

std::vector<std::string> IniFile::ReadKeys(const std::string& section) const
{
    std::vector<std::string> keys = Split(Read(section.c_str(), nullptr, ""), '\0');
    std::erase(keys, "");
    return keys;
}

bool IniFile::WriteText(const std::string& section, const std::string& key, const std::string& value) const
{
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), m_path.c_str());
}

bool IniFile::WriteInt(const std::string& section, const std::string& key, int value) const
{
    return WriteText(section, key, std::to_string(value));
}

std::string IniFile::Read(const char* section, const char* key, const char* fallback) const
{
    for (DWORD size = 512;; size *= 4)
    {
        std::string text(size, '\0');
        text.resize(GetPrivateProfileStringA(section, key, fallback, text.data(), size, m_path.c_str()));
        // A result that was cut fills the buffer but for one or two NULs.
        if (text.size() + 2 < size)
            return text;
    }
}

} // namespace omvi
