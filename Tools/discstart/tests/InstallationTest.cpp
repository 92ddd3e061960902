#include "Platform/Library.h"
#include "Platform/Module.h"
#include "Platform/Text.h"

#include "DiscFixture.h"

#include <shlwapi.h>

namespace omvi::discstart
{
namespace
{

const std::string kTarget = "C:\\Korvel\\OMVI\\";
const std::string kTwainFolder = "C:\\windows\\twain_32\\Korvel\\";

/// The ProgID of each server file.
const std::map<std::string, std::string> kServers{
    {"OMVIDuzu.exe", "OMVIPLUS.OMVIPLUS"},
    {"OmbrikUSB.dll", "OmbrikUSB.OmbrikManager"},
    {"QuellarCal.dll", "QuellarCal.CalibFlashConverter"},
    {"QuellarSensorUSB.dll", "QuellarSensorUSB.QuellarSensor"},
    {"WyQN3E.exe", "WyQN3E.QN3_Ethernet"},
    {"WyQN3USB.exe", "WyQN3USB.WyQN3USB"},
};

/// The medium as it is shipped, with the 64-bit deliverables, on a workstation that has none of them registered.
class Installation : public DiscFixture
{
protected:
    void SetUp() override
    {
        DeleteFolder(root);
        const ShellResult made = RunShell("\"$OMVI_SOURCES/Tools/discstart/make-medium\" . \"../" +
                                              ReplaceAll(TrimRight(root.substr(3), "\\"), "\\", "/") + '"',
                                          ProgramFolder());
        ASSERT_EQ(made.exitCode, 0) << made.output;
        DeleteFolder(kTarget);
        DeleteFolder(kTwainFolder);
        for (const auto& [file, progId] : kServers)
            SHDeleteKeyA(HKEY_CLASSES_ROOT, progId.c_str());
        Start();
    }

    void Install(const std::string& link)
    {
        browser->Click(link);
        Settle();
    }

    /// The servers that are registered, all of which must be in the target folder.
    static std::vector<std::string> Registered()
    {
        std::vector<std::string> files;
        for (const auto& [file, progId] : kServers)
        {
            const auto classId = RegistryKey::Open(HKEY_CLASSES_ROOT, progId + "\\CLSID").ReadText();
            if (!classId)
                continue;
            const std::string kind = file.ends_with(".exe") ? "\\LocalServer32" : "\\InprocServer32";
            EXPECT_THAT(RegistryKey::Open(HKEY_CLASSES_ROOT, "CLSID\\" + *classId + kind).ReadText(),
                        testing::Optional(testing::HasSubstr(kTarget + file)));
            files.push_back(file);
        }
        return files;
    }
};

TEST_F(Installation, EverythingIsCopiedAndRegistered)
{
    browser->Click("Language");

    Install("Everything");

    ASSERT_EQ(browser->Page(), "1031\\done.htm") << Text("CustomText1") << Text("CustomText2");
    EXPECT_EQ(Registered().size(), kServers.size());
    EXPECT_THAT(machine.requests, ElementsAre("firewall|OMVI Ethernet|" + kTarget + "WyQN3E.exe"));
    EXPECT_TRUE(FileExists(kTarget + "WyOMVIConf.exe") && FileExists(kTarget + "Images\\OMVI Rozo 1.tif"));
    for (const char* file : {"QmTwainIntraoralDS.ds", "QmTwainVelthoranDS.ds", "hxlink.dll", "qmfileio.dll"})
        EXPECT_TRUE(Library::LoadFrom(kTwainFolder + file)) << file;
    browser->Click("Quit");
    EXPECT_TRUE(WasClosed());
}

TEST_F(Installation, EachChoiceInstallsItsOwnShare)
{
    Install("Twain");
    EXPECT_TRUE(FileExists(kTwainFolder + "QmTwainIntraoralDS.ds"));
    EXPECT_FALSE(FolderExists(kTarget));

    browser->Click("Back");
    Install("Usb");
    EXPECT_THAT(Registered(),
                ElementsAre("OMVIDuzu.exe", "OmbrikUSB.dll", "QuellarCal.dll", "QuellarSensorUSB.dll", "WyQN3USB.exe"));
    browser->Click("Back");
    Install("Ethernet");
    EXPECT_EQ(browser->Page(), "1033\\done.htm");
    EXPECT_EQ(Registered().size(), kServers.size());
}

TEST_F(Installation, InstallingAgainKeepsThePracticesSettings)
{
    const IniFile settings{kTarget + "WyQN3Update.ini"};
    Install("Ethernet");
    ASSERT_EQ(settings.ReadText("FTP", "Port"), "21");
    ASSERT_TRUE(settings.WriteText("FTP", "Host", "updates.example"));

    browser->Click("Back");
    Install("Ethernet");

    EXPECT_EQ(browser->Page(), "1033\\done.htm");
    EXPECT_EQ(settings.ReadText("FTP", "Host"), "updates.example");
}

TEST_F(Installation, ADamagedMediumIsReported)
{
    DeleteFileA((root + "Program\\OmbrikUSB.dll").c_str());

    Install("Usb");

    ASSERT_EQ(browser->Page(), "1033\\error.htm");
    EXPECT_EQ(Text("CustomText1"), "OmbrikUSB.dll");
}

} // namespace
} // namespace omvi::discstart
