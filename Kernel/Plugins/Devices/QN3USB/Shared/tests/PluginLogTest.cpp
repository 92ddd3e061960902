#include "PluginLog.h"

#include "Platform/File.h"
#include "Platform/Module.h"
#include "Tests/Support/Workstation.h"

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

} // namespace
} // namespace omvi::usb
