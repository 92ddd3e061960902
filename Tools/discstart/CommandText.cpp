#include "CommandText.h"

#include "Platform/Text.h"

#include <algorithm>

namespace omvi::discstart
{
namespace
{

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kProgramExtensions[] = {".exe", ".bat"};
constexpr std::string_view kRegistrationFlags[] = {"register", "regserver", "unregister", "unregserver"};
constexpr std::string_view kAdminMarker = "-admin=1";
constexpr size_t kLanguageDigits = 4;
constexpr int kLowestLanguage = 1025;

/// Where the first word with a program's extension ends.
size_t EndOfProgramFile(std::string_view commandLine)
{
    const std::string words = ToLower(commandLine) + ' ';
    size_t end = kNone;
    for (const std::string_view extension : kProgramExtensions)
        if (const size_t found = words.find(std::string{extension} + ' '); found != kNone)
            end = std::min(end, found + extension.size());
    return end;
}

std::string_view WithoutQuotes(std::string_view text)
{
    if (text.starts_with('"') || text.starts_with('\''))
        text.remove_prefix(1);
    if (text.ends_with('"') || text.ends_with('\''))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool ContainsExtension(std::string_view text, std::string_view piece)
{
    return text.find(piece, 1) != kNone;
}

std::string StripArguments(std::string_view commandLine)
{
    if (const size_t closing = commandLine.find('"', 1); commandLine.starts_with('"') && closing != kNone)
        return std::string{commandLine.substr(0, closing + 1)};
    if (const size_t end = EndOfProgramFile(commandLine); end != kNone)
        return std::string{commandLine.substr(0, end)};

    const size_t name = commandLine.rfind('\\') + 1;
    const size_t quote = commandLine.find('"', name);
    return std::string{commandLine.substr(0, quote != kNone ? quote + 1 : commandLine.find(' ', name))};
}

std::optional<ProgramLink> ParseProgramLink(std::string_view path)
{
    if (std::ranges::none_of(kProgramExtensions, [&](auto extension) { return ContainsExtension(path, extension); }))
        return std::nullopt;

    std::string command = ReplaceAll(path, kAdminMarker, "");
    const bool needsAdmin = command.size() != path.size();
    // The browser has put the page's folder before a quoted program.
    if (std::ranges::count(command, '"') >= 2)
        command.erase(0, command.find('"'));
    const std::string program = StripArguments(command);
    return ProgramLink{program, command.erase(0, program.size() + 1), needsAdmin};
}

std::optional<int> ParseLanguageLink(std::string_view url)
{
    const size_t mark = url.find('?');
    if (mark == kNone || url.size() != mark + 1 + kLanguageDigits)
        return std::nullopt;
    const int language = LeadingInt(url.substr(mark + 1));
    return language >= kLowestLanguage ? std::optional{language} : std::nullopt;
}

std::optional<Attribute> ParseAttributeText(std::string_view text)
{
    const size_t equals = text.find('=');
    if (equals == kNone || equals < 2)
        return std::nullopt;
    const std::string_view value = WithoutQuotes(text.substr(equals + 1));
    if (value.empty())
        return std::nullopt;
    return Attribute{std::string{text.substr(1, equals - 1)}, std::string{value}};
}

CLumadoCommandLineInfo::CLumadoCommandLineInfo(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments)
    {
        const bool isFlag = argument.starts_with('/') || argument.starts_with('-');
        ParseParam(argument.substr(isFlag ? 1 : 0), isFlag);
    }
}

void CLumadoCommandLineInfo::ParseParam(const std::string& parameter, bool isFlag)
{
    m_parameters.push_back(ToLower(parameter));
    if (isFlag)
        m_asksForRegistration |= std::ranges::count(kRegistrationFlags, m_parameters.back()) > 0;
    else if (m_pageFile.empty())
        m_pageFile = parameter;
}

std::string CLumadoCommandLineInfo::GetSwitch(std::string_view name) const
{
    const std::string prefix = ToLower(name) + ':';
    for (const std::string& parameter : m_parameters)
        if (parameter.starts_with(prefix))
            return parameter.substr(prefix.size());
    return {};
}

bool CLumadoCommandLineInfo::AsksForRegistration() const
{
    return m_asksForRegistration;
}

} // namespace omvi::discstart
