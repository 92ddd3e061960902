#include "Practice.h"

#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Platform/Text.h"

#include "WyXml.h"

#include <future>

namespace omvi::practice
{
namespace
{

using Program = Practice;

/// The values of all the attributes that the path selects.
std::vector<std::string> Select(const std::string& xml, const std::string& path)
{
    CDOMDocument2Ex document;
    EXPECT_EQ(document.LoadXML(xml), S_OK) << xml;
    std::vector<std::string> values;
    for (const XmlNode& node : NodesOf(document.selectNodes(path)))
        document.GetNodeValueString(node, values.emplace_back());
    return values;
}

TEST_F(Program, TheFirstDescribesItselfAndEachOfItsSensors)
{
    FirstSensor one;
    FirstSensor other{"03000456", 2};
    SecondSensor foreign{"05000123", 3};
    plugin.emplace(kFirstProgram);
    EXPECT_EQ(plugin->Get("FriendlyName"), "OMVI USB");
    EXPECT_EQ(plugin->Get("Category"), "ImageCreation/Program/X-ray");
    EXPECT_THAT(plugin->Get("Version"), testing::ContainsRegex("^\\d+\\.\\d"));
    EXPECT_EQ(plugin->Get("LastParameters"), "");

    const std::string alone = plugin->Get("Reserved");
    EXPECT_THAT(Select(alone, "/PLUGIN_INFO/@*"), ElementsAre("2.2", "1", "1"));
    EXPECT_THAT(Select(alone, "//VERB/@name"),
                ElementsAre("dostandard", "doaccept", "doconst", "doservice", "dooem", "dotemplate"));
    EXPECT_THAT(Select(alone, "//MODALITY/@id"), IsEmpty());

    for (usbsim::UsbSensor* device :
         std::initializer_list<usbsim::UsbSensor*>{&one.device, &other.device, &foreign.device})
        device->Plug();
    plugin.emplace(kFirstProgram);
    const std::string info = plugin->Get("Reserved");
    EXPECT_THAT(Select(info, "//MODALITY/@id"), SizeIs(2));
    EXPECT_THAT(
        Select(info, "//MODALITY[2]//@*"),
        testing::UnorderedElementsAre("{477477A5-F794-41EB-AD64-3E9C24096683}", "OK", "OMVI", "", "XI", "1024"));
    EXPECT_EQ(plugin->Release(), 0u);
}

TEST_F(Program, TheSecondDescribesItselfAndItsSensor)
{
    SecondSensor sensor;
    sensor.device.Plug();
    plugin.emplace(kSecondProgram);
    EXPECT_EQ(plugin->Get("MenuEntry"), "OMVI Rozo USB");
    const std::string info = plugin->Get("Reserved");
    EXPECT_THAT(Select(info, "/PLUGIN_INFO/@qxversion"), ElementsAre("2.4"));
    EXPECT_THAT(Select(info, "//MODALITY//@*"), testing::UnorderedElementsAre("{4VAR6033-0060-487o-8494-5RI5D024U963}",
                                                                              "OK", "OMVI Rozo USB", "", "XI", "8192"));
    EXPECT_EQ(plugin->Release(), 0u);
}

TEST_F(Program, TheSwitchesUnregisterAndRegisterIt)
{
    const auto run = [](const char* option) {
        return WaitForExit(StartProcess(ProgramFolder() + "OMVIDuzu.exe " + option));
    };
    EXPECT_EQ(run("-unregserver"), 0u);
    EXPECT_THROW(ClassIdOf(kSecondProgram), ComError);
    EXPECT_EQ(run("/RegServer"), 0u);
    EXPECT_EQ(host::HostedPlugin{kSecondProgram}.Get("Description"), "OMVI Rozo USB");
}

TEST_F(Program, ASecondInstanceServesAlthoughTheFirstStays)
{
    plugin.emplace(kFirstProgram);
    EXPECT_THAT(Log("WyQN3USB"), HasSubstr("[INFO] Single instance test passed."));
    EXPECT_EQ(host::HostedPlugin{kFirstProgram}.Get("Description"), "OMVI USB");
    EXPECT_THAT(Log("WyQN3USB"), HasSubstr("[WARNING] Single instance test failed."));
}

TEST_F(Program, OnlyTheFirstTurnsAnOldHostsRequestForAnEmptyWindowIntoATemplateTake)
{
    const struct
    {
        const char* progId;
        const char* hostVersion;
        bool windowIsEmpty;
        bool converted;
    } cases[] = {{kFirstProgram, "1.5", true, true},
                 {kFirstProgram, "1.5", false, false},
                 {kFirstProgram, "1.8", true, false},
                 {kSecondProgram, "1.5", true, false}};
    for (const auto& [progId, hostVersion, windowIsEmpty, converted] : cases)
    {
        host.With([&](host::HostState& state) {
            state.version = hostVersion;
            state.windows.assign(1, {});
            state.selectedWindow = 0;
            if (!windowIsEmpty)
                state.windows[0].image.emplace();
        });
        const size_t logged = Log().size();
        StartTake(progId).Answer(kEndButton);
        FinishExamTake();
        EXPECT_EQ(Log().find("Entering template mode...", logged) != std::string::npos, converted)
            << progId << ' ' << hostVersion << ' ' << windowIsEmpty;
    }
}

TEST_F(Program, AVerbOfTheEthernetPluginRunsAStandardTakeAndTheProgramStays)
{
    StartTake(kSecondProgram, {.verb = "config"}).Answer(kEndButton);
    EXPECT_EQ(host.WaitForCall("Application.NotifyImages").front(), "1132");
    WaitForLog("[WARNING] 'Close Plugin' called with unhandled mode '7'", "OMVIDuzu");
    EXPECT_THAT(host.Calls("Application.CloseProgram"), IsEmpty());
    EXPECT_EQ(plugin->Release(), 0u);
}

TEST_F(Program, WithoutAnExamThereIsNoTakeAndItQuitsWhenTheHostWillNotCloseIt)
{
    host.With([](host::HostState& state) { state.examIsOpen = false; });
    host.Refuse("Application.CloseProgram");
    plugin.emplace(kSecondProgram);
    plugin->Start({});
    DialogDriver::WaitFor("keine offene Untersuchung").Answer(IDOK);
    EXPECT_EQ(WaitForExit(plugin->Process()), static_cast<DWORD>(-1));
    EXPECT_THAT(host.Calls("Application.StatusText"), ElementsAre(ElementsAre("OMVI Rozo USB"), ElementsAre("Bereit")));
}

TEST_F(Program, WithoutTheDriversAnOemTakeFails)
{
    const auto registerDriver = [](const char* option) {
        WaitForExit(StartProcess("regsvr32 /s " + (option + ProgramFolder()) + "OmbrikUSB.dll"));
    };
    registerDriver("/u ");
    const ScopeExit restore{[&] { registerDriver(""); }};
    plugin.emplace(kFirstProgram);
    plugin->Start({.verb = "dooem"});
    DialogDriver::WaitFor("Could not init Ombrik USB Manager.").Answer(IDOK);
    EXPECT_THAT(plugin->Result(), HasSubstr("errcode=\"-2147467259\""));
}

struct ProgramWithoutHost : Practice
{
    ProgramWithoutHost() : Practice{{.application = false}} {}
};

TEST_F(ProgramWithoutHost, ItSaysSoAndQuits)
{
    plugin.emplace(kFirstProgram);
    plugin->Start({});
    const DialogDriver box = DialogDriver::WaitFor("keine aktive VANTIRO QX Instanz");
    EXPECT_EQ(box.Caption(), "OMVI");
    box.Answer(IDOK);
    EXPECT_EQ(WaitForExit(plugin->Process()), static_cast<DWORD>(-1));
}

struct ProgramWithoutOptions : Practice
{
    ProgramWithoutOptions() : Practice{{.optionsStore = false}} {}
};

TEST_F(ProgramWithoutOptions, ItsDescriptionStillAsksTheDriversWhichKnowNoSensorOfNoGeneration)
{
    plugin.emplace(kSecondProgram);
    std::future<std::string> reserved = std::async(std::launch::async, [&] { return plugin->Get("Reserved"); });
    const DialogDriver box = DialogDriver::WaitFor("Could not enable Ombrik Manager for sensor type .");
    box.Screenshot("description-without-options");
    EXPECT_THAT(box.AllText(), HasSubstr("Fehler beim Initialisieren der Sensorsteuerung."));
    box.Answer(IDOK);
    EXPECT_EQ(reserved.get(), "");
    EXPECT_THAT(Log(), HasSubstr("[ERROR] Couldn't create options manager."));
    EXPECT_THAT(Log(), HasSubstr("[ERROR] Couldn't provide reserved string: Couldn't initialize Ombrik SDK."));
}

} // namespace
} // namespace omvi::practice
