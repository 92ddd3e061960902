#include "Common/Host/HostFolder.h"
#include "Common/Host/OptionsManager.h"
#include "Common/Host/TelmaqConnector.h"
#include "Common/Host/TextServer.h"
#include "Common/Host/Vantiro.h"
#include "Platform/Encoding.h"
#include "Platform/IniFile.h"
#include "Platform/Process.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <numeric>

#include <gmock/gmock.h>

namespace omvi::host
{
namespace
{

using testing::ElementsAre;

TEST(Host, TakesAFullImageFromAnotherProcess)
{
    const Handle program = StartProcess("C:\\VANTIRO\\vantiro.exe");
    WaitUntil("the host", [] { return bool{FindRunningVantiro()}; });
    EXPECT_EQ(HostFolderOf(OpenHostServerKey(HKEY_LOCAL_MACHINE)), kProgramFolder);
    {
        const HostExam exam = GetVantiroExam(false);
        EXPECT_EQ(exam.GetPatient().GetLastName(), Ansi("Müller"));
        HostImageWindow window;
        ASSERT_EQ(exam.CreateImageWindow({10, 20, 310, 220}, window), S_OK);
        EXPECT_EQ(window.GetRectangle().bottom, 220);

        std::vector<uint16_t> sent(2000 * 1336);
        std::iota(sent.begin(), sent.end(), uint16_t{0});
        _variant_t pixels = ToVariant(AsBytes(sent));
        _variant_t palette = ToVariant(Bytes(4 * 65536));
        CVantiroImageDriver image;
        ASSERT_EQ(window.CreateImage(2000, 1336, 16, pixels, palette, image), S_OK);
        EXPECT_TRUE(AsText(image.Get<Bytes>(1000)) == AsText(AsBytes(sent)));
    }
    PostMessageA(FindWindowA(kMainFrameClass, nullptr), WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(program), 0u);
    EXPECT_FALSE(FindRunningVantiro());
}

TEST(Host, OptionsWithAPathLiveInThatIniFile)
{
    SimulatedHost host;
    const auto options = COptionsManagerDriver::Create();
    const std::string file = options.GetComponentFolder() + "QN3.ini";
    EXPECT_EQ(options.GetNumber(file + "/AutoPost/Bright", 7), 7);
    EXPECT_EQ(options.SetNumber(file + "/AutoPost/Bright", -20), S_OK);
    EXPECT_EQ(IniFile{file}.ReadInt("AutoPost", "Bright", 0), -20);
}

TEST(Host, ServesTextsAndInstallsSensorFiles)
{
    SimulatedHost host;
    host.With([](HostState& state) { state.texts[{"Module", 5, 1031}] = "Zahn"; });
    CTextModuleDriver module;
    long cookie = 0;
    std::string text;
    ASSERT_EQ(CTextServerDriver{Dispatch::Create(kTextServerProgId).Object()}.OpenModule("Module", module, cookie),
              S_OK);
    EXPECT_NE(module.GetText(5, 0, 1033, text), S_OK);
    EXPECT_EQ(module.GetText(5, 0, 1031, text), S_OK);
    EXPECT_EQ(text, "Zahn");

    const std::string file = ScratchFolder() + "105000001.kgf";
    WriteTextFile(file, "KGF100");
    CTelmaqConnector manager;
    ASSERT_EQ(manager.Connect(), S_OK);
    EXPECT_EQ(manager.Driver().InstallSensorFile(file), S_OK);
    EXPECT_EQ(ReadTextFile(manager.Driver().GetInstalledSensorFile("105000001")), "KGF100");
}

TEST(Host, RecordsCallsAndRefusesThemOnDemand)
{
    SimulatedHost host{{.optionsStore = false}};
    EXPECT_FALSE(COptionsManagerDriver::TryCreate());

    host.With([](HostState& state) { state.examIsOpen = false; });
    host.Refuse("Application.CreateExam", {S_FALSE});
    EXPECT_FALSE(GetVantiroExam(true));

    host.Refuse("Application.NotifyImages", {E_ACCESSDENIED, true});
    EXPECT_THROW(FindRunningVantiro().NotifyImages(1132, 0, 0, {}), ComError);
    EXPECT_THAT(host.WaitForCall("Application.NotifyImages"), ElementsAre("1132", "0", "0", "none"));
}

} // namespace
} // namespace omvi::host
