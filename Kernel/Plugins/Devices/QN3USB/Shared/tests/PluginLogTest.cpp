#include "PluginLog.h"

#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <cstdio>
#include <map>
#include <numeric>

#include <gmock/gmock.h>

namespace omvi::usb
{
namespace
{

using testing::EndsWith;
using testing::MatchesRegex;

struct PluginLog : testing::Test
{
    PluginLog() { DeleteFileA(path.c_str()); }

    const std::string path = ProgramFolder() + "UsbPluginLogTest.log";
};

TEST_F(PluginLog, ALineHasTimeLevelAndAtMost1023Characters)
{
    EXPECT_TRUE(LogInfo("Running\nplugin %d...", 7));
    EXPECT_THAT(ReadTextFile(path),
                MatchesRegex("\\d\\d\\d\\d-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d \\[INFO\\] Running\r\nplugin 7...\r\n"));

    LogError("%s", std::string(3000, 'x').c_str());
    EXPECT_THAT(ReadTextFile(path), EndsWith(" [ERROR] " + std::string(1023, 'x') + "\r\n"));
}

TEST_F(PluginLog, AFileBeyondTheLimitKeepsItsEnd)
{
    constexpr size_t kLineSize = sizeof "2009-03-14T09:05:00 [INFO] a\r\n" - 1;
    WriteTextFile(path, std::string(10240000 - kLineSize, '.'));
    LogInfo("a");
    EXPECT_EQ(File::Open(path).Size(), 10240000u);

    LogInfo("b");
    const std::string log = ReadTextFile(path);
    EXPECT_EQ(log.size(), 9191424u);
    EXPECT_TRUE(log.ends_with("[INFO] b\r\n"));
}

TEST_F(PluginLog, AnotherWriterIsNoObstacleButALockedFileLosesTheLine)
{
    {
        const File otherProgram = File::Append(path);
        EXPECT_TRUE(LogWarning("shared"));
    }
    const File locked{path, GENERIC_READ, 0, OPEN_EXISTING};
    EXPECT_FALSE(LogWarning("lost"));
}

TEST(PluginLogs, TwoProgramsThatWriteOneLogAtOnceLoseNoLineOfEachOther)
{
    // Just below its limit, so that both programs trim it time and again while the other one writes.
    const std::string path = ProgramFolder() + "LogWriter.log";
    const std::string filler = std::string(98, '.') + "\r\n";
    std::string old;
    while (old.size() < 10200000)
        old += filler;
    WriteTextFile(path, old);

    constexpr int kLines = 2500;
    const std::string startName = Format("LogWriterStart%lu", GetCurrentProcessId());
    const Handle start{CreateEventA(nullptr, TRUE, FALSE, startName.c_str())};
    std::vector<Handle> writers;
    for (const int writer : {1, 2})
        writers.push_back(StartProcess(
            Format("%sLogWriter.exe %d %d %s", ProgramFolder().c_str(), writer, kLines, startName.c_str())));
    SetEvent(start.Get());
    for (const Handle& writer : writers)
        ASSERT_EQ(WaitForExit(writer), 0u);

    // What both wrote is less than a trim keeps, so every line of theirs is still there, whole and in its order.
    const std::string log = ReadTextFile(path);
    EXPECT_LE(log.size(), 10240000u);
    std::map<int, std::vector<int>> numbers;
    size_t bad = 0;
    for (size_t begin = log.find("\r\n") + 2, end; (end = log.find("\r\n", begin)) != std::string::npos;
         begin = end + 2)
    {
        const std::string line = log.substr(begin, end - begin);
        int writer = 0;
        int number = -1;
        if (line + "\r\n" == filler)
            continue;
        if (line.size() > 19 && std::sscanf(line.c_str() + 19, " [INFO] writer %d line %d", &writer, &number) == 2 &&
            line.substr(19) == Format(" [INFO] writer %d line %d %s", writer, number,
                                      std::string(400, static_cast<char>('a' + writer)).c_str()))
            numbers[writer].push_back(number);
        else if (bad++ < 3)
            ADD_FAILURE() << "a broken line: " << line.substr(0, 80);
    }
    EXPECT_EQ(bad, 0u);
    std::vector<int> all(kLines);
    std::iota(all.begin(), all.end(), 0);
    for (const int writer : {1, 2})
        EXPECT_EQ(numbers[writer], all) << "writer " << writer << " has " << numbers[writer].size() << " lines";
}

} // namespace
} // namespace omvi::usb
