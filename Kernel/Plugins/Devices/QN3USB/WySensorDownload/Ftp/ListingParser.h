#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace omvi::ftp
{

/// What one line of a listing says about a file or folder.
struct CListingEntry
{
    enum class TimeKind
    {
        Unknown,
        Exact,
        LocalMinute, ///< The server's local time, to the minute.
        LocalDay,
    };

    std::string name = {};
    bool mayChangeInto = false;
    bool mayRetrieve = false;
    /// Nothing where the format has no size; -1 where the size is no number.
    std::optional<int32_t> size = {};
    TimeKind timeKind = TimeKind::Unknown;
    /// Of the last change, in seconds since 1970.
    int32_t time = 0;

    // UNIX only.
    std::string attributes = {};
    std::string owner = {};
    std::string group = {};
    std::string linkCount = {};

    /// EPLF only.
    std::optional<std::string> id = {};
};

/// Reads the answer to LIST in the EPLF, UNIX, VMS and MS-DOS formats.
class CListingParser
{
public:
    /// `now` decides the year of a date that comes without one.
    explicit CListingParser(int64_t now = std::time(nullptr)) : m_now{now} {}

    /// Nothing for a line that is in none of the formats or breaks off early.
    std::optional<CListingEntry> Parse(std::string_view line) const;

    /// The entries of all lines that can be parsed. Lines end with LF or CR LF.
    std::vector<CListingEntry> ParseListing(std::string_view listing) const;

private:
    int64_t m_now;
};

} // namespace omvi::ftp
