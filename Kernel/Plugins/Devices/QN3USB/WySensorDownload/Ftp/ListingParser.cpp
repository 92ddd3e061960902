#include "ListingParser.h"

#include "ListingTime.h"
#include "Platform/Text.h"

#include <charconv>

namespace omvi::ftp
{
namespace
{

using TimeKind = CListingEntry::TimeKind;

constexpr int32_t kNoSize = -1;

/// Walks through the fields of a line. Once it has run into the line's end it has failed, and all fields are empty.
class Fields
{
public:
    explicit Fields(std::string_view line) : m_rest{line} {}

    bool Failed() const { return m_rest.empty(); }
    std::string_view Rest() const { return m_rest; }

    /// The text before the next of these characters, at which it stops.
    std::string_view Before(std::string_view delimiters) { return Advance(m_rest.find_first_of(delimiters)); }

    void SkipAll(char character) { Advance(m_rest.find_first_not_of(character)); }

    bool Skip(char character) { return m_rest.starts_with(character) && !Advance(1).empty(); }

    /// The text before the next run of `separator`, behind which it stops.
    std::string_view Next(char separator = ' ')
    {
        const std::string_view field = Before({&separator, 1});
        SkipAll(separator);
        return field;
    }

private:
    std::string_view Advance(size_t count)
    {
        const std::string_view passed = m_rest.substr(0, count);
        m_rest.remove_prefix(passed.size());
        return passed;
    }

    std::string_view m_rest;
};

struct Decimal
{
    int32_t value;
    /// Nothing is left over behind the number.
    bool isWhole;

    int32_t AsSize() const { return isWhole ? value : kNoSize; }
};

/// Reads a field as the `strtoul` of Windows does, whose `long` has 32 bits.
Decimal ParseDecimal(std::string_view field)
{
    std::string_view digits = TrimLeft(field);
    const bool isNegative = digits.starts_with('-');
    if (isNegative || digits.starts_with('+'))
        digits.remove_prefix(1);

    uint32_t value = UINT32_MAX;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::invalid_argument)
        return {0, field.empty()};
    return {static_cast<int32_t>(isNegative && error == std::errc{} ? 0 - value : value),
            end == digits.data() + digits.size()};
}

int32_t Number(std::string_view field)
{
    return ParseDecimal(field).value;
}

void ReadEplfFact(CListingEntry& entry, char kind, std::string_view value)
{
    switch (kind)
    {
    case '/':
        entry.mayChangeInto = true;
        break;
    case 'r':
        entry.mayRetrieve = true;
        break;
    case 'i':
        entry.id = value;
        break;
    case 'm':
        entry.timeKind = TimeKind::Exact;
        entry.time = Number(value);
        break;
    case 's':
        entry.size = ParseDecimal(value).AsSize();
        break;
    }
}

/// "+i8388621.29609,m824255902,/,<TAB>dev"
std::optional<CListingEntry> ParseEplf(std::string_view line)
{
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
        return {};
    CListingEntry entry{.name = std::string{line.substr(tab + 1)}};
    std::vector<std::string> facts = Split(line.substr(1, tab - 1), ',');
    facts.pop_back(); // No comma ends it.
    for (const std::string_view fact : facts)
        if (!fact.empty())
            ReadEplfFact(entry, fact.front(), fact.substr(1));
    return entry;
}

/// Reads the group, which may be missing, the size and the month behind them. Returns the month.
int ReadUnixSizeAndMonth(CListingEntry& entry, Fields& fields)
{
    const std::string_view groupOrSize = fields.Next();
    const Decimal number = ParseDecimal(groupOrSize);
    entry.size = number.AsSize();
    if (!number.isWhole)
        entry.group = groupOrSize;

    while (!fields.Failed())
    {
        const std::string_view field = fields.Next();
        if (const int month = MonthIndex(field); month >= 0)
            return month;
        entry.size = ParseDecimal(field).AsSize();
    }
    return 0;
}

/// The field is a time of day for a recent date, else the year.
bool ReadUnixTime(CListingEntry& entry, int month, int32_t day, std::string_view field, int64_t now)
{
    if ((field.size() == 4 || field.size() == 5) && field[field.size() - 3] == ':')
    {
        const size_t colon = field.size() - 3;
        entry.timeKind = TimeKind::LocalMinute;
        entry.time = AddTimeOfDay(DateWithoutYear(month, day, now), Number(field.substr(0, colon)),
                                  Number(field.substr(colon + 1)));
        return true;
    }
    entry.timeKind = TimeKind::LocalDay;
    entry.time = DateToTime(Number(field), month, day);
    return field.size() >= 4;
}

std::string_view UnixName(std::string_view line, std::string_view name)
{
    constexpr std::string_view kIndent = "   ";
    if (line[0] == 'l')
        name = name.substr(0, name.find(" -> "));
    // Servers that put the rights apart from the type, as in "d [R----F--]", indent the name.
    if ((line[1] == ' ' || line[1] == '[') && name.size() > kIndent.size() && name.starts_with(kIndent))
        name.remove_prefix(kIndent.size());
    return name;
}

/// "-rw-r--r--   1 owner group   531 Jan 29 03:26 name"
std::optional<CListingEntry> ParseUnix(std::string_view line, int64_t now)
{
    const char type = line[0];
    CListingEntry entry{.mayChangeInto = type == 'd' || type == 'l', .mayRetrieve = type == '-' || type == 'l'};
    Fields fields{line};
    entry.attributes = fields.Next();
    entry.linkCount = fields.Next();
    // Some servers write "folder" in place of the link count and the owner.
    if (entry.linkCount.size() != 6 || !entry.linkCount.starts_with('f'))
        entry.owner = fields.Next();
    const int month = ReadUnixSizeAndMonth(entry, fields);
    const int32_t day = Number(fields.Next());
    if (!ReadUnixTime(entry, month, day, fields.Before(" "), now) || !fields.Skip(' '))
        return {};
    entry.name = UnixName(line, fields.Rest());
    return entry;
}

/// "CORE.DIR;1   1  8-SEP-1996 16:09 [SYSTEM] (RWE,RWE,RE,RE)"
std::optional<CListingEntry> ParseVms(std::string_view line)
{
    constexpr std::string_view kFolderType = ".DIR";

    Fields fields{line};
    std::string_view name = fields.Before(";");
    const bool isFolder = name.size() > kFolderType.size() && name.ends_with(kFolderType);
    if (isFolder)
        name.remove_suffix(kFolderType.size());

    fields.Next(); // The version.
    fields.Next(); // The size, in blocks.
    const int32_t day = Number(fields.Next('-'));
    const int month = MonthIndex(fields.Next('-'));
    const int32_t year = Number(fields.Next());
    const int32_t hour = Number(fields.Next(':'));
    const int32_t minute = Number(fields.Before(": "));
    if (month < 0 || fields.Failed())
        return {};
    return CListingEntry{.name = std::string{name},
                         .mayChangeInto = isFolder,
                         .mayRetrieve = !isFolder,
                         .timeKind = TimeKind::LocalMinute,
                         .time = AddTimeOfDay(DateToTime(year, month, day), hour, minute)};
}

int32_t WithCentury(int32_t year)
{
    if (year < 50)
        year += 2000;
    return year < 1000 ? year + 1900 : year;
}

/// "04-27-00  09:09PM"
int32_t ReadDosTime(Fields& fields)
{
    const auto month = static_cast<int32_t>(Number(fields.Next('-')) - int64_t{1});
    const int32_t day = Number(fields.Next('-'));
    const int32_t year = WithCentury(Number(fields.Next()));
    const int32_t clockHour = Number(fields.Next(':'));
    const int32_t minute = Number(fields.Before("AP"));
    const bool isAfternoon = !fields.Skip('A') && fields.Skip('P');
    fields.Skip('M');
    const int64_t hour = (clockHour == 12 ? 0 : int64_t{clockHour}) + (isAfternoon ? 12 : 0);
    return AddTimeOfDay(DateToTime(year, month, day), hour, minute);
}

/// "04-27-00  09:09PM       <DIR>          licensed"
std::optional<CListingEntry> ParseDos(std::string_view line)
{
    Fields fields{line};
    CListingEntry entry{.timeKind = TimeKind::LocalMinute, .time = ReadDosTime(fields)};
    fields.SkipAll(' ');
    const std::string_view sizeOrMarker = fields.Next();
    entry.mayChangeInto = sizeOrMarker.starts_with('<');
    entry.mayRetrieve = !entry.mayChangeInto;
    if (entry.mayRetrieve)
        entry.size = ParseDecimal(sizeOrMarker).AsSize();
    if (fields.Failed())
        return {};
    entry.name = fields.Rest();
    return entry;
}

} // namespace

std::optional<CListingEntry> CListingParser::Parse(std::string_view line) const
{
    constexpr std::string_view kUnixTypes = "-bcdlps";

    if (line.size() < 2)
        return {};
    if (line[0] == '+')
        return ParseEplf(line);
    if (kUnixTypes.find(line[0]) != std::string_view::npos)
        return ParseUnix(line, m_now);
    if (line.find(';') != std::string_view::npos)
        return ParseVms(line);
    if (line[0] >= '0' && line[0] <= '9')
        return ParseDos(line);
    return {};
}

std::vector<CListingEntry> CListingParser::ParseListing(std::string_view listing) const
{
    std::vector<CListingEntry> entries;
    for (std::string_view line : Split(listing, '\n'))
    {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (std::optional<CListingEntry> entry = Parse(line))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

} // namespace omvi::ftp
