#include "Kernel/qmutil/DateEntry.h"
#include "Kernel/qmutil/DatePattern.h"
#include "Kernel/qmutil/DiskSpace.h"

#include <gmock/gmock.h>

namespace omvi::util
{
namespace
{

TEST(LocalePatterns, KeepTheOrderAndTheSeparator)
{
    const std::pair<const char*, const char*> dates[] = {
        {"dd.MM.yyyy", "dd.MM.yyyy"}, {"M/d/yy", "MM/dd/yyyy"}, {"yyyy-MM-dd.", "yyyy-MM-dd"},
        {"d. M. yyyy", "dd/MM/yyyy"}, {"yy,M", "yyyy,MM,dd"},   {"", "dd/MM/yyyy"},
    };
    for (const auto& [format, pattern] : dates)
        EXPECT_EQ(DatePatternOf(format), pattern) << format;

    const std::pair<const char*, const char*> times[] = {
        {"H.mm.ss", "HH.mm.ss"}, {"tt h.mm", "HH:mm:ss"}, {"", "HH:mm:ss"}};
    for (const auto& [format, pattern] : times)
        EXPECT_EQ(TimePatternOf(format), pattern) << format;
}

TEST(DateEntry, IsTidiedAsItIsTyped)
{
    const struct
    {
        const char* typed;
        std::optional<std::string> tidy;
        const char* pattern = "dd.MM.yyyy";
        bool allowZeroDate = false;
    } cases[] = {
        {"3", "3"},
        {"7", "07"},
        {"32", "03.2"},
        {"3113", "31.01.3"},
        {".x 1", "01"},
        {"1/2 ", "01.02."},
        {"00.1", "01"},
        {"00.00.0000", "00.00.0000", "dd.MM.yyyy", true},
        {"01.00", "01.0", "dd.MM.yyyy", true},
        {"07.03.85", "07.03.1985"},
        {"070324", "07.03.2024"},
        {"07.03.25", "07.03.1925"},
        {"07.03.19", "07.03.19"},
        {"07.03.20", "07.03.20"},
        {"07.03.19 ", "07.03.2019"},
        {"07.03.198.", "07.03.198"},
        {"07.03.5.", "07.03.05"},
        {"7.3.19856", "07.03.1985"},
        {"07.03.85", "07.03.85", "dd.MM.yy"},
        {"8537", "1985-03-07", "yyyy-MM-dd"},
        {"07.03", std::nullopt, "ddd.MM"},
        {"1", std::nullopt, "yyyyy"},
    };
    for (const auto& [typed, tidy, pattern, allowZeroDate] : cases)
        EXPECT_EQ(TidyDateEntry(typed, pattern, allowZeroDate, 2024), tidy) << typed;
}

TEST(DiskSpace, IsAskedForAtTheRootAndDoesNotWrap)
{
    EXPECT_EQ(DiskRoot("d:folder"), "d:\\");
    EXPECT_EQ(DiskRoot(R"(\\server\share\folder\file)"), R"(\\server\share\)");
    EXPECT_EQ(DiskRoot(R"(\\server\share)"), R"(\\server\share)");
    EXPECT_EQ(LimitedKilobytes(2047), 1u);
    EXPECT_EQ(LimitedKilobytes(uint64_t{4} << 40), 0xFFFFFFFF);
}

} // namespace
} // namespace omvi::util
