#include "TemplateLine.h"

#include "Platform/Text.h"
#include "QmNetException.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>

namespace omvi
{
namespace
{

using enum CQmNetDataItem::QmnetDataType;

constexpr std::string_view kBlanks = " \t";

std::string_view TakeToken(std::string_view& text)
{
    text = TrimLeft(text, kBlanks);
    const std::string_view token = text.substr(0, text.find_first_of(kBlanks));
    text.remove_prefix(token.size());
    return token;
}

/// Whole groups of hexadecimal digits, one for each element; a shorter group ends the list.
template <class T>
void ParseHexGroups(std::string_view digits, std::span<T> elements)
{
    constexpr size_t kGroupSize = 2 * sizeof(T);
    for (size_t i = 0; i < std::min(elements.size(), digits.size() / kGroupSize); ++i)
    {
        const char* group = &digits[i * kGroupSize];
        std::from_chars(group, group + kGroupSize, elements[i], 16);
    }
}

CQmNetDataItem::SessionId ParseId(std::string_view text)
{
    const size_t x = text.find_first_of("xX");
    if (x == text.npos)
        throw CQmNetException{"IniFile: SessionId has to begin with 0x", kNetBadTemplate};
    CQmNetDataItem::SessionId id{};
    ParseHexGroups<uint16_t>(text.substr(x + 1), id);
    return id;
}

std::vector<uint8_t> ParseByteArray(std::string_view text)
{
    std::vector<uint8_t> bytes(text.size() / 2);
    ParseHexGroups<uint8_t>(text, bytes);
    return bytes;
}

template <class DateOrTime>
DateOrTime ParseThreeFields(std::string_view text, char separator)
{
    std::vector<std::string> fields = Split(text, separator);
    fields.resize(3);
    const auto field = [&](size_t i) { return static_cast<uint16_t>(LeadingInt(fields[i])); };
    return {field(0), field(1), field(2)};
}

} // namespace

TemplateLine SplitTemplateLine(std::string_view line)
{
    TemplateLine fields;
    line = line.substr(0, line.find("//"));
    if (const size_t hash = line.find('#'); hash != line.npos)
    {
        fields.name = Trim(line.substr(hash + 1), kBlanks);
        line = line.substr(0, hash);
    }

    for (const std::string& piece : Split(line, '/'))
        if (piece.starts_with('M') || piece.starts_with('m'))
            fields.maxLength = static_cast<uint32_t>(LeadingInt(std::string_view{piece}.substr(1)));

    fields.keyword = TakeToken(line);
    if (const std::string_view value = TakeToken(line); !value.starts_with('/'))
        fields.value = value;
    return fields;
}

uint32_t ParseTemplateNumber(std::string_view text)
{
    const size_t x = text.find(text.find('x') != text.npos ? 'x' : 'X');
    const bool hexadecimal = x != text.npos;
    const std::string digits{hexadecimal ? text.substr(x + 1) : text};
    return static_cast<uint32_t>(std::strtoll(digits.c_str(), nullptr, hexadecimal ? 16 : 10));
}

void SetTemplateValue(CQmNetDataItem& item, std::string_view text)
{
    switch (item.GetTypeCode())
    {
    case Word:
        return item.SetData(static_cast<uint16_t>(ParseTemplateNumber(text)));
    case DWord:
        return item.SetData(ParseTemplateNumber(text));
    case Id:
        return item.SetData(ParseId(text));
    case String:
    case ByteString:
        return item.SetData(text);
    case Date:
        return item.SetData(ParseThreeFields<M4TDATE>(text, '.'));
    case Time:
        return item.SetData(ParseThreeFields<M4TTIME>(text, ':'));
    case ByteArray:
        return item.SetData(AsBytes(ParseByteArray(text)));
    default:
        return;
    }
}

Bytes ReadTemplateFile(std::string_view text)
{
    std::vector<std::string> fields = Split(text, ':');
    fields.resize(3);
    const std::streamoff offset = std::max(LeadingInt(fields[1]), 0);
    const std::streamoff length = fields[2].empty() ? -1 : LeadingInt(fields[2]);

    std::ifstream file{fields[0], std::ios::binary | std::ios::ate};
    const std::streamoff rest = std::streamoff{file.tellg()} - offset;
    if (rest <= 0)
        return {};

    Bytes bytes(static_cast<size_t>(length < 0 ? rest : std::min(length, rest)));
    file.seekg(offset).read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
    bytes.resize(static_cast<size_t>(file.gcount()));
    return bytes;
}

} // namespace omvi
