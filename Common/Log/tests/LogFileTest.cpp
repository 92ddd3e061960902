#include "Common/Log/LogFile.h"

#include "Platform/File.h"
#include "Platform/Process.h"
#include "Tests/Support/SharedLog.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

#include <cstdio>

namespace omvi
{
namespace
{

TEST(LogFile, ALineHasItsLevelDateAndTimeAndTheLogFolderIsMadeOnlyWhenLoggingIsOn)
{
    const std::string folder = ScratchFolder();
    EXPECT_FALSE(WriteLogMessage(OpenDailyLog(folder, "Off.log", false), LogLevel::Error, "not %s", "written"));
    EXPECT_FALSE(FolderExists(folder + "Logs"));

    const LogFile log = OpenDailyLog(folder, "On.log", true);
    EXPECT_THAT(log.path, testing::MatchesRegex(".*\\\\Logs\\\\\\d\\d\\d\\d_\\d\\d_\\d\\d\\\\On\\.log"));
    EXPECT_TRUE(WriteLogMessage(log, LogLevel::Error, "%d sensors", 2));
    EXPECT_THAT(
        ReadTextFile(log.path),
        testing::MatchesRegex("\\[Error\\] \\d\\d\\.\\d\\d\\.\\d\\d\\d\\d \\d\\d:\\d\\d:\\d\\d - 2 sensors\r\n"));
}

TEST(LogFile, ProgramsThatWriteOneLogAtOnceLoseNoLineOfEachOther)
{
    const std::string path = ScratchFolder() + "Shared.log";
    constexpr int kLines = 2000;
    const std::vector<int> writers{1, 2, 3};
    EXPECT_THAT(RunWritersAtOnce("LogFileWriter.exe", Quoted(path), writers, kLines), testing::Each(0u));

    const WritersLines lines = ReadWritersLines(ReadTextFile(path), [](const std::string& line) {
        constexpr size_t kTimeEnd = sizeof "[Warning] 14.03.2009 09:05:00" - 1;
        WrittenLine written{};
        const bool whole =
            line.size() > kTimeEnd &&
            std::sscanf(line.c_str() + kTimeEnd, " - writer %d line %d", &written.writer, &written.number) == 2 &&
            line.substr(kTimeEnd) ==
                Format(" - writer %d line %d %0400d", written.writer, written.number, written.number);
        return whole ? std::optional{written} : std::nullopt;
    });
    EXPECT_THAT(lines.broken, testing::IsEmpty());
    for (const int writer : writers)
        EXPECT_TRUE(lines.HasAll(writer, kLines)) << "writer " << writer;
}

} // namespace
} // namespace omvi
