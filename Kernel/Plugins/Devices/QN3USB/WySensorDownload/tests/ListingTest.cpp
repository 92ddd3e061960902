#include "Ftp/ListingParser.h"
#include "Ftp/ListingTime.h"

#include <gtest/gtest.h>

#include <chrono>

namespace omvi::ftp
{
namespace
{

using namespace std::chrono;
using enum CListingEntry::TimeKind;

int64_t At(year_month_day date, seconds timeOfDay = {})
{
    return (sys_days{date} + timeOfDay).time_since_epoch().count();
}

const CListingParser kParser{At(2024y / March / 1, 12h)};

TEST(Listing, ReadsAllFourFormats)
{
    const struct
    {
        const char* line;
        const char* name;
        bool isFolder;
        bool isFile;
        std::optional<int32_t> size;
        CListingEntry::TimeKind timeKind;
        int64_t time;
    } cases[] = {
        {"drwxr-xr-x   2 own grp  512 Apr  8  1994 etc", "etc", true, false, 512, LocalDay, At(1994y / 4 / 8)},
        {"lrwxrwxrwx 1 a b 7 Jan 25 00:17 bin -> usr", "bin", true, true, 7, LocalMinute, At(2024y / 1 / 25, 17min)},
        {"-rw-r--r-- 1 own 512 JAN 2 2003  a -> b", " a -> b", false, true, 512, LocalDay, At(2003y / 1 / 2)},
        {"drwxrwxrwx folder 2 May 10 1996 network", "network", true, false, 2, LocalDay, At(1996y / 5 / 10)},
        {"crw-rw---- 1 a b 4, 6x Apr 1 9:05 tty", "tty", false, false, -1, LocalMinute, At(2023y / 4 / 1, 9h + 5min)},
        {"d [R--F-] su 512 Mar 10 18:00    login", "login", true, false, 512, LocalMinute, At(2024y / 3 / 10, 18h)},
        {"+/,m100,\tpub", "pub", true, false, {}, Exact, 100},
        {"+r,x,,s42,m7\ta,b", "a,b", false, true, 42, Unknown, 0},
        {"A.DIR;1  1  8-SEP-1996 16:09 [S]", "A", true, false, {}, LocalMinute, At(1996y / 9 / 8, 16h + 9min)},
        {".DIR;2 9/9 29-FEB-2000 01:00:59", ".DIR", false, true, {}, LocalMinute, At(2000y / 2 / 29, 1h)},
        {"04-27-00  09:09PM  <DIR>  a b", "a b", true, false, {}, LocalMinute, At(2000y / 4 / 27, 21h + 9min)},
        {"12-01-99 12:15AM 589 read.me", "read.me", false, true, 589, LocalMinute, At(1999y / 12 / 1, 15min)},
        {"01-02-2020 12:00PM 1 noon", "noon", false, true, 1, LocalMinute, At(2020y / 1 / 2, 12h)},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.line);
        const CListingEntry entry = kParser.Parse(expected.line).value();
        EXPECT_EQ(entry.name, expected.name);
        EXPECT_EQ(entry.mayChangeInto, expected.isFolder);
        EXPECT_EQ(entry.mayRetrieve, expected.isFile);
        EXPECT_EQ(entry.size, expected.size);
        EXPECT_EQ(entry.timeKind, expected.timeKind);
        EXPECT_EQ(entry.time, expected.time);
    }
}

TEST(Listing, KeepsWhatOnlyOneFormatHas)
{
    const CListingEntry entry = kParser.Parse("drwxr-xr-x 2 own grp 512 Apr 8 1994 etc").value();
    EXPECT_EQ((std::vector{entry.attributes, entry.linkCount, entry.owner, entry.group}),
              (std::vector<std::string>{"drwxr-xr-x", "2", "own", "grp"}));
    EXPECT_EQ(kParser.Parse("-rw-r--r-- 1 own 512 Jan 2 2003 name").value().group, "");
    EXPECT_EQ(kParser.Parse("+i83.29,\tdev").value().id, "83.29");
}

TEST(Listing, RefusesLinesThatBreakOff)
{
    for (const char* line : {"", "d", "total 12", "+/,m100,pub", "-rw 1 a b 5 Jan 2 203 name", "-rw 1 a b 5 Jan 2 2003",
                             "-rw 1 a b 5 Foo 2 2003 name", "A;1 1 8-SEPT-1996 16:09 x", "A;1 1 8-SEP-1996 16:09",
                             "04-27-00 09:09 5 name", "04-27-00 09:09PM <DIR> "})
        EXPECT_FALSE(kParser.Parse(line)) << line;
}

TEST(Listing, IsSplitAtLineFeeds)
{
    std::string names;
    for (const CListingEntry& entry : kParser.ParseListing("total 3\r\n+r,\ta\r\n+r,\tb\n\n+r,\tc"))
        names += entry.name + "|";
    EXPECT_EQ(names, "a|b|c|");
}

TEST(Listing, DatesAgreeWithTheCalendarAndWrapAt32Bits)
{
    for (sys_days next = 1890y / 1 / 1; next < sys_days{2410y / 1 / 1}; next += days{1})
    {
        const year_month_day date{next};
        ASSERT_EQ(DateToTime(int{date.year()}, unsigned{date.month()} - 1, unsigned{date.day()}),
                  static_cast<int32_t>(At(date)));
    }
    EXPECT_EQ(DateWithoutYear(0, 5, At(2040y / 6 / 1)), static_cast<int32_t>(At(2040y / 1 / 5)));
}

} // namespace
} // namespace omvi::ftp
