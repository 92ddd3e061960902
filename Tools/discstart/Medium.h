#pragma once

#include "Platform/IniFile.h"

#include <atomic>
#include <map>

namespace omvi::discstart
{

/// The installation medium around the program: its folders, its settings file, and its pages in the chosen language.
/// Any thread may use it.
class Medium
{
public:
    static constexpr int kGerman = 1031;
    static constexpr int kEnglish = 1033;

    explicit Medium(const std::string& programPath);

    const std::string& ProgramPath() const { return m_programPath; }
    const std::string& Root() const { return m_root; }
    const IniFile& Settings() const { return m_settings; }

    int Language() const { return m_language; }

    /// Changes to the language whose folder comes nearest; without any, to the wanted one.
    void SelectLanguage(int wanted);

    /// The page in the language's folder, or else in the English one.
    std::string GetPagePath(const std::string& page) const;

    /// Replaces the program's placeholders, then environment variables, then the placeholders of [Variables].
    std::string ExpandPlaceholders(std::string text) const;

    /// Whether an expanded text asks for a password that the settings file does not have.
    bool LacksPassword(const std::string& expanded) const;

    std::string GetSQLServerInstance() const;
    std::string GetDBCollation() const;

private:
    void LoadVariables();
    std::string MediaFolder() const { return m_root + "Media\\"; }
    std::string LanguageFolder(int language) const;
    int NearestLanguage(int wanted) const;
    std::string Password(const std::string& placeholder) const;

    std::string m_programPath;
    std::string m_root;
    IniFile m_settings;
    std::map<std::string, std::string> m_variables;
    std::atomic<int> m_language = kEnglish;
};

/// German where VANTIRO's text server is installed, else the user's language. COM must be initialised.
int GetStartLanguage();

} // namespace omvi::discstart
