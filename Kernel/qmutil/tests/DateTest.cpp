#include "QmUtil.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using Day = std::tuple<int, int, int>;

TEST(Dates, AreFormattedByPattern)
{
    const std::pair<const char*, std::string> cases[] = {
        {"DD.MM.YYYY", "07.03.2024"},
        {"yy-Mm-dd", "24-03-07"},
        {"DDMMDD#", "070307"},
        {"D.M.YYYY", ""},
        {"DD MM", ""},
        {"YYY", ""},
        {"DD.MM.YYYY.", ""},
    };
    char text[kDateTextSize];
    for (const auto& [pattern, expected] : cases)
    {
        EXPECT_EQ(DateToStr(2024, 3, 7, text, pattern), !expected.empty()) << pattern;
        EXPECT_EQ(text, expected);
    }
    EXPECT_TRUE(DateToStrShort(2024, 14, 33, text, "DD.MM.YYYY"));
    EXPECT_STREQ(text, "01.01.24");
    EXPECT_TRUE(TimeToStr(25, 61, 5, text, "HH:MM:SS"));
    EXPECT_STREQ(text, "01:01:05");
}

TEST(Dates, WithoutAPatternHaveTheUsersLayout)
{
    // The library reads the layout once, and no other test asks for it.
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, "yy-M-d"));
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, "h.mm tt"));
    char text[kDateTimeTextSize];
    DateToStr(2024, 3, 7, text, nullptr);
    EXPECT_STREQ(text, "2024-03-07");
    DateToStrShort(2024, 3, 7, text, nullptr);
    EXPECT_STREQ(text, "24-03-07");
    DateToStr(0, 0, 0, text, nullptr);
    EXPECT_STREQ(text, "0000-00-00");
    TimeToStr(14, 5, 9, text, nullptr);
    EXPECT_STREQ(text, "14.05.09");
    EXPECT_TRUE(GetActTimeDateStr(text, nullptr, "HH:MM"));
    EXPECT_THAT(text, testing::MatchesRegex(R"(20\d\d-\d\d-\d\d \d\d:\d\d)"));
}

TEST(Dates, AreParsedByPattern)
{
    const Day unreadable{0xFFFF, 255, 255};
    const std::tuple<const char*, const char*, Day> cases[] = {
        {"7.3.24", "DD.MM.YY", {1924, 3, 7}},   {"07/03-2024", "DD.MM.YYYY", {2024, 3, 7}},
        {"20240307", "YYYYMMDD", {2024, 3, 7}}, {"7.3", "DD.MM.YYYY", {0, 3, 7}},
        {"7.3.202", "DD.MM.YYYY", unreadable},  {"7 3 24", "DD.MM.YY", unreadable},
        {"7..24", "DD.MM.YY", unreadable},      {"7.3", "DD.DD", unreadable},
    };
    for (const auto& [text, pattern, expected] : cases)
    {
        WORD year;
        BYTE month, day;
        EXPECT_EQ(StrToDate(&year, &month, &day, text, pattern), expected != unreadable) << text;
        EXPECT_EQ(Day(year, month, day), expected) << text;
    }

    BYTE hour, minute, second;
    EXPECT_TRUE(StrToTime(&hour, &minute, &second, "25.5 09", "HH:MM:SS"));
    EXPECT_EQ(std::tuple(hour, minute, second), std::tuple(25, 5, 9));
    EXPECT_FALSE(StrToTime(&hour, &minute, &second, "14-05", "HH:MM"));
    EXPECT_EQ(std::tuple(hour, minute, second), std::tuple(0, 0, 0));
}

TEST(Dates, AreValidFrom1880UntilToday)
{
    EXPECT_FALSE(IsDate(1879, 12, 31, FALSE));
    EXPECT_TRUE(IsDate(1880, 1, 1, FALSE));
    EXPECT_TRUE(IsDate(2000, 2, 29, FALSE));
    EXPECT_FALSE(IsDate(1900, 2, 29, FALSE));
    EXPECT_FALSE(IsDate(2000, 13, 1, FALSE));
    EXPECT_TRUE(IsDate(0, 0, 0, TRUE));
    EXPECT_FALSE(IsDate(0, 0, 0, FALSE));
    EXPECT_TRUE(IsTime(23, 59, 59));
    EXPECT_FALSE(IsTime(24, 0, 0));

    WORD year;
    BYTE month, day;
    GetActTimeDate(&year, &month, &day, nullptr, nullptr, nullptr);
    EXPECT_TRUE(IsDate(year, month, day, FALSE));
    // Two days, since midnight may pass meanwhile.
    ASSERT_TRUE(CalcDate(year, month, day, 0, 0, 2, &year, &month, &day));
    EXPECT_FALSE(IsDate(year, month, day, FALSE));

    EXPECT_EQ(CompareDate(2023, 12, 31, 2024, 1, 1), -1);
    EXPECT_EQ(CompareTime(14, 5, 9, 14, 5, 9), 0);
    EXPECT_EQ(CompareTime(14, 6, 0, 14, 5, 9), 1);
}

TEST(Dates, AreMovedByDaysFirst)
{
    const Day untouched{1, 1, 1};
    const struct
    {
        Day start, step, expected;
    } cases[] = {
        {{2023, 1, 31}, {0, 1, 0}, {2023, 2, 28}},   {{2024, 3, 1}, {0, 0, -1}, {2024, 2, 29}},
        {{2020, 5, 15}, {0, -13, 0}, {2019, 4, 15}}, {{2023, 12, 31}, {0, 1, 1}, {2024, 2, 1}},
        {{2024, 2, 29}, {1, 0, 0}, {2025, 2, 28}},   {{2024, 1, 1}, {0, 0, -366}, {2022, 12, 31}},
        {{5, 1, 1}, {-6, 0, 0}, untouched},          {{2024, 13, 1}, {0, 0, 1}, untouched},
    };
    for (const auto& [start, step, expected] : cases)
    {
        const auto [y, m, d] = start;
        const auto [years, months, days] = step;
        WORD year = 1;
        BYTE month = 1, day = 1;
        EXPECT_EQ(CalcDate(y, m, d, years, months, days, &year, &month, &day), expected != untouched);
        EXPECT_EQ(Day(year, month, day), expected);
    }
}

} // namespace
} // namespace omvi
