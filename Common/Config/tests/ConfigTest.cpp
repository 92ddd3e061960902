#include "Common/Config/InstalledSensors.h"
#include "Common/Config/LockFile.h"
#include "Common/Config/NetworkName.h"
#include "Platform/Encoding.h"
#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Platform/Text.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"
#include "WyXml.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

using namespace std::chrono_literals;

struct Config : testing::Test
{
    std::string folder = ScratchFolder();
    std::string path = folder + "config.xml";

    size_t Count(const std::string& xpath) const
    {
        CDOMDocument2Ex document;
        EXPECT_TRUE(ConfigFile{path}.Load(document));
        return NodesOf(document.selectNodes(xpath)).size();
    }
};

TEST_F(Config, ALockHasOneOwnerAndGoesWithIt)
{
    CLockFile other{path, 1h};
    {
        CLockFile owner{path, 1h};
        EXPECT_TRUE(owner.Lock(false));
        EXPECT_TRUE(owner.Lock(false));
        EXPECT_FALSE(other.Lock(false));
        EXPECT_FALSE(other.Unlock(false));
        EXPECT_TRUE(FileExists(path + ".loc"));
    }
    EXPECT_FALSE(other.IsLocked());

    WriteTextFile(path + ".loc", "");
    EXPECT_TRUE(other.Unlock(true));
    EXPECT_FALSE(other.IsLocked());
    EXPECT_FALSE(CLockFile(folder + "missing\\config.xml", 1h).Lock(true));
}

TEST_F(Config, AStaleLockIsTakenOverAndItsOldOwnerLeavesTheNewOneAlone)
{
    CLockFile successor{path, 100ms};
    {
        CLockFile sleeper{path, 1h};
        ASSERT_TRUE(sleeper.Lock(true));
        EXPECT_TRUE(successor.Lock(true));
    }
    EXPECT_TRUE(successor.IsLocked());
}

TEST_F(Config, ProcessesThatWriteAtOnceLoseNothing)
{
    std::vector<Handle> writers;
    for (const int first : {100, 200, 300})
        writers.push_back(
            StartProcess(Format("%sConfigWriter.exe %s %d 60", ProgramFolder().c_str(), path.c_str(), first)));
    for (const Handle& writer : writers)
        EXPECT_EQ(WaitForExit(writer), 0u);

    EXPECT_EQ(Count("/CONFIG/INSTALLEDSENSORS/SENSOR"), 180u);
    EXPECT_FALSE(FileExists(path + ".loc"));
}

TEST_F(Config, ARecordIsUpdatedInPlaceAndOtherContentSurvives)
{
    WriteTextFile(path, "<CONFIG><DEVICE id='7'/></CONFIG>");
    CInstalledSensors sensors{path, ""};
    EXPECT_EQ(sensors.WriteSensorRecord("it's.kgf", {.noOfQATests = 5}), S_OK);
    EXPECT_EQ(sensors.WriteSensorRecord("it's.kgf", {.noOfQATests = 6}), S_OK);

    EXPECT_EQ(Count("//SENSOR"), 1u);
    EXPECT_EQ(Count("/CONFIG[DEVICE/@id=7]/INSTALLEDSENSORS/SENSOR[@noofqatests=6 and count(@*)=12]"), 1u);
}

TEST_F(Config, ADamagedFileOrOneWithADocumentTypeIsLeftAsItIs)
{
    for (const char* content : {"<CONFIG><DEVICE", "<!DOCTYPE CONFIG [<!ENTITY e 'x'>]><CONFIG>&e;</CONFIG>"})
    {
        WriteTextFile(path, content);
        EXPECT_EQ(CInstalledSensors(path, "").WriteSensorRecord("105000001.kgf", {}), E_FAIL) << content;
        EXPECT_EQ(ReadTextFile(path), content);
    }
}

TEST_F(Config, ASensorIsFoundOnlyWithItsFileBinningAndNumberOfTests)
{
    const host::SimulatedHost host;
    const CSensorCalibInfo sensor{.binning = 2, .sensorType = 7, .serialNo = 12345, .noOfQATests = 5};
    const std::string source = folder + "207012345.kgf";
    CInstalledSensors sensors{path, host::kDataFolder};
    std::string installed;

    EXPECT_EQ(sensors.InstallSensor(source, sensor, installed), E_INVALIDARG);
    WriteTextFile(source, "no sensor file");
    EXPECT_TRUE(FAILED(sensors.InstallSensor(source, sensor, installed)));
    EXPECT_EQ(installed, "");

    WriteTextFile(source, "KGF100");
    ASSERT_EQ(sensors.InstallSensor(source, sensor, installed), S_OK);
    std::string found;
    EXPECT_TRUE(sensors.FindSensor(sensor, found));
    EXPECT_EQ(found, installed);

    EXPECT_FALSE(sensors.FindSensor({.binning = 2, .sensorType = 7, .serialNo = 12345, .noOfQATests = 6}, found));
    EXPECT_FALSE(sensors.FindSensor({.binning = 1, .sensorType = 7, .serialNo = 12345, .noOfQATests = 5}, found));
    ASSERT_TRUE(DeleteFileA(installed.c_str()));
    EXPECT_FALSE(sensors.FindSensor(sensor, found));
}

TEST(NetworkName, ForbiddenCharactersBecomeUnderscores)
{
    std::string name = Ansi("Röntgen-1 .,;:?![]<>{}*#%\"'´`/\\|~$&§^°@²³");
    MakeValidNetworkName(name);
    EXPECT_EQ(name, Ansi("Röntgen-1") + std::string(32, '_'));
}

} // namespace
} // namespace omvi
