#include "Medium.h"

#include "Common/Text/TextServerClient.h"
#include "Platform/File.h"
#include "Platform/Path.h"
#include "Platform/Text.h"

#include "InstallFolders.h"
#include "ShellFolders.h"

#include <algorithm>

namespace omvi::discstart
{
namespace
{

constexpr int kModernSpanish = 3082;
constexpr int kSpanish = 1034;
constexpr int kSortIdCount = 16;
constexpr DWORD kVariablesSize = 32000;

/// Each is the key of its setting in [Passwords], between dollar signs.
const std::string kPasswords[] = {"$VQUPWD$", "$VQAPWD$", "$SAPWD$"};

std::string ExpandEnvironment(const std::string& text)
{
    // The ANSI function wants room for one character more than it asks for.
    std::string expanded(ExpandEnvironmentStringsA(text.c_str(), nullptr, 0) + 1, '\0');
    const bool done = ExpandEnvironmentStringsA(text.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
    return done ? expanded.c_str() : text;
}

} // namespace

Medium::Medium(const std::string& programPath)
    : m_programPath{programPath}, m_root{NormalizedFolder(FolderOf(programPath))}, m_settings{WithExtension(programPath,
                                                                                                            ".ini")}
{
    LoadVariables();
}

void Medium::LoadVariables()
{
    // Read as a section, the values keep their quotes.
    std::string entries(kVariablesSize, '\0');
    entries.resize(GetPrivateProfileSectionA("Variables", entries.data(), kVariablesSize, m_settings.Path().c_str()));
    for (const std::string& entry : Split(entries, '\0'))
        if (const size_t equals = entry.find('='); equals != 0 && equals != entry.npos)
            m_variables['$' + entry.substr(0, equals) + '$'] = entry.substr(equals + 1);
}

void Medium::SelectLanguage(int wanted)
{
    m_language = NearestLanguage(wanted);
}

int Medium::NearestLanguage(int wanted) const
{
    if (const int exact = wanted == kModernSpanish ? kSpanish : wanted; FolderExists(LanguageFolder(exact)))
        return exact;
    for (int sortId = 0; sortId < kSortIdCount; ++sortId)
        if (const int neutral = MAKELCID(PRIMARYLANGID(wanted), sortId); FolderExists(LanguageFolder(neutral)))
            return neutral;
    return wanted;
}

std::string Medium::LanguageFolder(int language) const
{
    return MediaFolder() + std::to_string(language) + '\\';
}

std::string Medium::GetPagePath(const std::string& page) const
{
    const std::string path = LanguageFolder(m_language) + page;
    return FileExists(path) ? path : LanguageFolder(kEnglish) + page;
}

std::string Medium::ExpandPlaceholders(std::string text) const
{
    const auto replace = [&](const std::string& placeholder, const auto& value) {
        if (text.find(placeholder) != text.npos)
            text = ReplaceAll(text, placeholder, value());
    };
    replace("$Root$", [&] { return m_root; });
    replace("$SetupMedia$", [&] { return MediaFolder(); });
    replace("$ProgramFiles$", [] { return EnvironmentVariable("ProgramFiles") + '\\'; });
    replace("$OwnFiles$", [] { return EnvironmentVariable("ProgramFiles") + "\\Korvel\\"; });
    replace("$LogFiles$", [] { return EnvironmentVariable("TEMP") + '\\'; });
    replace("$SQLServerInstance$", [&] { return GetSQLServerInstance(); });
    replace("$SQLInstancePath$", [&] { return GetSQLInstancePath(GetSQLServerInstance()); });
    replace("$SQLTools$", [&] { return GetSQLTools(GetSQLServerInstance()); });
    replace("$SQLSharedTools$", [&] { return GetSQLSharedTools(GetSQLServerInstance()); });
    replace("$DBDataPath$", [&] { return GetDBDataPath(GetSQLServerInstance()); });
    replace("$SQLInstall$", [&] { return GetSQLInstall(GetSQLServerInstance()); });
    replace("$CentralInstPath$", [&] { return GetCentralInstPath(m_root); });
    replace("$MorvandaWSPath$", GetMorvandaWSPath);
    for (const std::string& placeholder : kPasswords)
        replace(placeholder, [&] { return Password(placeholder); });
    replace("$DBCOLLATION$", [&] { return GetDBCollation(); });
    replace("$VANTIROPath$", GetVantiroPath);

    text = ExpandEnvironment(text);
    for (const auto& [placeholder, value] : m_variables)
        text = ReplaceAll(text, placeholder, value);
    return text;
}

/// Without a setting the placeholder stays, by which `LacksPassword` finds it.
std::string Medium::Password(const std::string& placeholder) const
{
    const std::string password = m_settings.ReadText("Passwords", std::string{Trim(placeholder, "$")});
    return password.empty() ? placeholder : password;
}

bool Medium::LacksPassword(const std::string& expanded) const
{
    return std::ranges::any_of(kPasswords, [&](const std::string& placeholder) {
        return expanded.find(placeholder) != expanded.npos && Password(placeholder) == placeholder;
    });
}

std::string Medium::GetSQLServerInstance() const
{
    return m_settings.ReadText("Config", "SQLServerInstance", "HOSTDB_SQLEXPRESS");
}

std::string Medium::GetDBCollation() const
{
    return m_settings.ReadText("dbcollation", std::to_string(GetUserDefaultLCID()), "Latin1_General_CI_AS");
}

int GetStartLanguage()
{
    CTextServerClient texts;
    return texts.Open("VantiroWy") ? texts.GetSourceLanguage() : static_cast<int>(GetUserDefaultLCID());
}

} // namespace omvi::discstart
