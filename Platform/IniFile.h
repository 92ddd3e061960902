#pragma once

#include <string>
#include <vector>

namespace omvi
{

/// A settings file, read and written through the profile functions of Windows at each call.
class IniFile
{
public:
    explicit IniFile(std::string path) : m_path{std::move(path)} {}

    const std::string& Path() const { return m_path; }

    std::string ReadText(const std::string& section, const std::string& key, const std::string& fallback = {}) const;
    int ReadInt(const std::string& section, const std::string& key, int fallback) const;
    std::vector<std::string> ReadKeys(const std::string& section) const;

    bool WriteText(const std::string& section, const std::string& key, const std::string& value) const;
    bool WriteInt(const std::string& section, const std::string& key, int value) const;

private:
    std::string Read(const char* section, const char* key, const char* fallback) const;

    std::string m_path;
};

} // namespace omvi
