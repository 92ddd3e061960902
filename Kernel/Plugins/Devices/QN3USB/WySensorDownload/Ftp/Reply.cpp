#include "Reply.h"

#include "Platform/Text.h"

#include <array>
#include <charconv>
#include <utility>

namespace omvi::ftp
{
namespace
{

constexpr size_t kCodeLength = 3;

bool HasBehindCode(std::string_view line, char mark)
{
    return line.size() > kCodeLength && line[kCodeLength] == mark;
}

ReplyClass ClassOf(std::string_view line)
{
    return static_cast<ReplyClass>(LeadingInt(line.substr(0, 1)));
}

} // namespace

void ReplyReader::Add(std::string_view received)
{
    m_received += received.substr(0, received.find('\0'));
}

std::optional<Reply> ReplyReader::Next()
{
    while (const std::optional<std::string> line = NextLine())
    {
        m_reply += m_openCode ? "\r\n" + *line : *line;
        if (!m_openCode && HasBehindCode(*line, '-'))
            m_openCode = LeadingInt(*line);
        else if (m_openCode == LeadingInt(*line) && HasBehindCode(*line, ' '))
            m_openCode.reset();

        if (!m_openCode)
            return Reply{ClassOf(*line), std::exchange(m_reply, {})};
    }
    return {};
}

std::optional<std::string> ReplyReader::NextLine()
{
    const size_t end = m_received.find('\n');
    if (end == std::string::npos)
        return {};
    std::string line = m_received.substr(0, end + 1);
    m_received.erase(0, line.size());
    if (line.ends_with("\r\n"))
        line.resize(line.size() - 2);
    return line;
}

std::optional<PassiveAddress> ParsePassiveReply(std::string_view text)
{
    constexpr int kSumOfSeparators = 5 * ',' + ')';

    const size_t bracket = text.find('(');
    if (bracket == std::string_view::npos)
        return {};
    text.remove_prefix(bracket + 1);

    std::array<unsigned, 6> numbers{};
    int separators = 0;
    for (unsigned& number : numbers)
    {
        text = TrimLeft(text);
        const char* end = text.data() + text.size();
        const auto [separator, error] = std::from_chars(text.data(), end, number);
        if (error != std::errc{} || separator == end)
            return {};
        separators += *separator;
        text = {separator + 1, end};
    }
    if (separators != kSumOfSeparators)
        return {};
    const auto [h1, h2, h3, h4, p1, p2] = numbers;
    return PassiveAddress{Format("%u.%u.%u.%u", h1, h2, h3, h4), static_cast<uint16_t>(p1 * 256 + p2)};
}

} // namespace omvi::ftp
