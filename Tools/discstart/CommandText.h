#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The small languages of links, commands and custom texts.

namespace omvi::discstart
{

/// Whether `piece` occurs in the text behind its first character, as a file's extension does.
bool ContainsExtension(std::string_view text, std::string_view piece);

/// The program of a command line, with its quotes if it has any.
std::string StripArguments(std::string_view commandLine);

/// A link that starts a program.
struct ProgramLink
{
    std::string program;
    std::string parameters;
    bool needsAdmin = false;
};

/// Takes the link's path in lower case. Nothing when it names no program.
std::optional<ProgramLink> ParseProgramLink(std::string_view path);

/// The language of a link such as "index.htm?1033".
std::optional<int> ParseLanguageLink(std::string_view url);

struct Attribute
{
    std::string name;
    std::string value;
};

/// What a custom text of the form "@name=value" sets. Nothing without a name or a value.
std::optional<Attribute> ParseAttributeText(std::string_view text);

/// The program's own command line: `"page file" targets:a;b lcid:1031`.
class CLumadoCommandLineInfo
{
public:
    explicit CLumadoCommandLineInfo(const std::vector<std::string>& arguments = {});

    /// Empty when none is given.
    const std::string& PageFile() const { return m_pageFile; }

    /// What follows "name:", in lower case; empty without that switch.
    std::string GetSwitch(std::string_view name) const;

    /// "/RegServer" and its kin, with which a Windows program ends without showing itself.
    bool AsksForRegistration() const;

private:
    void ParseParam(const std::string& parameter, bool isFlag);

    std::vector<std::string> m_parameters;
    std::string m_pageFile;
    bool m_asksForRegistration = false;
};

} // namespace omvi::discstart
