#include "Common/Log/LogFile.h"

#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <map>
#include <numeric>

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
    const std::string startName = Format("LogFileWriterStart%lu", GetCurrentProcessId());
    const Handle start{CreateEventA(nullptr, TRUE, FALSE, startName.c_str())};
    std::vector<Handle> writers;
    for (const int writer : {1, 2, 3})
        writers.push_back(StartProcess(Format("%sLogFileWriter.exe %s %d %d %s", ProgramFolder().c_str(),
                                              Quoted(path).c_str(), writer, kLines, startName.c_str())));
    SetEvent(start.Get());
    for (const Handle& writer : writers)
        ASSERT_EQ(WaitForExit(writer), 0u);

    const std::string log = ReadTextFile(path);
    std::map<int, std::vector<int>> numbers;
    size_t bad = 0;
    for (size_t begin = 0, end; (end = log.find("\r\n", begin)) != std::string::npos; begin = end + 2)
    {
        const std::string line = log.substr(begin, end - begin);
        int writer = 0;
        int number = -1;
        constexpr size_t kTimeEnd = sizeof "[Warning] 14.03.2009 09:05:00" - 1;
        if (line.size() > kTimeEnd &&
            std::sscanf(line.c_str() + kTimeEnd, " - writer %d line %d", &writer, &number) == 2 &&
            line.substr(kTimeEnd) == Format(" - writer %d line %d %0400d", writer, number, number))
            numbers[writer].push_back(number);
        else if (bad++ < 3)
            ADD_FAILURE() << "a broken line: " << line.substr(0, 80);
    }
    EXPECT_EQ(bad, 0u);
    std::vector<int> all(kLines);
    std::iota(all.begin(), all.end(), 0);
    for (const int writer : {1, 2, 3})
        EXPECT_EQ(numbers[writer], all) << "writer " << writer << " has " << numbers[writer].size() << " lines";
}

} // namespace
} // namespace omvi
