#include "PluginLog.h"

#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Tests/Support/SharedLog.h"
#include "Tests/Support/Workstation.h"

#include <cstdio>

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
    const std::string filler = std::string(98, '.');
    std::string old;
    while (old.size() < 10200000)
        old += filler + "\r\n";
    WriteTextFile(path, old);

    constexpr int kLines = 2500;
    const std::vector<int> writers{1, 2};
    EXPECT_THAT(RunWritersAtOnce("LogWriter.exe", {}, writers, kLines), testing::Each(0u));

    // What both wrote is less than a trim keeps, so every line of theirs is still there, whole and in its order. A
    // trim cuts the file in a line of the old content, which stays before theirs.
    const std::string log = ReadTextFile(path);
    EXPECT_LE(log.size(), 10240000u);
    const WritersLines lines =
        ReadWritersLines(std::string_view{log}.substr(log.find("\r\n") + 2), [&](const std::string& line) {
            constexpr size_t kTimeEnd = 19;
            WrittenLine written{};
            if (line == filler)
                return std::optional{written};
            const bool whole =
                line.size() > kTimeEnd &&
                std::sscanf(line.c_str() + kTimeEnd, " [INFO] writer %d line %d", &written.writer, &written.number) ==
                    2 &&
                line.substr(kTimeEnd) == Format(" [INFO] writer %d line %d %s", written.writer, written.number,
                                                std::string(400, static_cast<char>('a' + written.writer)).c_str());
            return whole ? std::optional{written} : std::nullopt;
        });
    EXPECT_THAT(lines.broken, testing::IsEmpty());
    for (const int writer : writers)
        EXPECT_TRUE(lines.HasAll(writer, kLines)) << "writer " << writer;
}

} // namespace
} // namespace omvi::usb
