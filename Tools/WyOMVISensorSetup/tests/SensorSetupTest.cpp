#include "Platform/Encoding.h"
#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Platform/Win32Error.h"
#include "Platform/CustomWindow.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>
#include <shellapi.h>

namespace omvi
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

/// Takes the place of the taskbar, to which Wine sends each icon request as a block of data.
class Taskbar : private CustomWindow
{
public:
    Taskbar() { Create("Shell_TrayWnd", "", WS_POPUP); }

    bool takesIcons = false;
    /// The request and the texts in it.
    std::vector<std::pair<int, std::string>> requests;

private:
    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message != WM_COPYDATA)
            return std::nullopt;
        const auto& block = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        requests.emplace_back(block.dwData, ToAnsi({static_cast<const wchar_t*>(block.lpData), block.cbData / 2}));
        return takesIcons;
    }
};

class SensorSetup : public testing::Test
{
protected:
    SensorSetup()
    {
        host::ClearHostFolders();
        CopyFileA((ProgramFolder() + "WyOMVISensorSetup.exe").c_str(), (folder + "setup.exe").c_str(), FALSE);
    }

    Handle Start(const std::string& arguments = {}) const
    {
        return StartProcess(folder + "setup.exe " + arguments, folder);
    }

    void AddFiles(std::initializer_list<std::string> names) const
    {
        for (const std::string& name : names)
            WriteTextFile(folder + name, "KGF100" + name);
    }

    static std::vector<std::string> Installed()
    {
        std::vector<std::string> names;
        for (const WIN32_FIND_DATAA& found : FindFiles(std::string{host::kSensorFolder} + "*"))
            names.emplace_back(found.cFileName);
        return names;
    }

    static void ExpectError(const Handle& program, const std::string& text, HRESULT code,
                            const std::string& picture = {})
    {
        const DialogDriver box = DialogDriver::WaitForMessageBox();
        EXPECT_EQ(box.Caption(), "Korvel OMVI Sensor Setup");
        EXPECT_THAT(box.AllText(), HasSubstr(text + "\n\n" + std::to_string(code & 0xFFFF) + ": " +
                                             SystemErrorText(static_cast<DWORD>(code))));
        if (!picture.empty())
            box.Screenshot(picture);
        box.Answer(IDOK);
        EXPECT_EQ(WaitForExit(program), 1u);
    }

    const std::string folder = ScratchFolder();
    Taskbar taskbar;
};

TEST_F(SensorSetup, InstallsTheFilesOfItsFolderBetweenTwoBalloons)
{
    const host::SimulatedHost host;
    taskbar.takesIcons = true;
    AddFiles({"a.kgf", "b.kgf", "c.kgf", "d.txt"});
    WriteTextFile(folder + "omvisensorsetup.ini", "[7]\r\n1000=Falsch\r\n[9]\r\n1001=\r\n1004=All done\r\n");

    const Handle program = Start();
    WaitUntil("the first balloon", [&] { return taskbar.requests.size() == 2; });
    PostMessageA(FindWindowA("CTrayIcon", nullptr), RegisterWindowMessageA("TaskbarCreated"), 0, 0);

    EXPECT_EQ(WaitForExit(program), 0u);
    EXPECT_THAT(Installed(), ElementsAre("a.kgf", "b.kgf", "c.kgf"));
    const auto balloon = [](const std::string& text) {
        return Pair(NIM_MODIFY, testing::AllOf(HasSubstr(text), HasSubstr("Korvel OMVI Sensor Setup")));
    };
    const auto icon = Pair(NIM_ADD, HasSubstr("OMVI Sensor Setup"));
    EXPECT_THAT(taskbar.requests, testing::UnorderedElementsAre(icon, balloon("Installing OMVI sensor files ..."), icon,
                                                                balloon("All done"), Pair(NIM_DELETE, testing::_)));
}

TEST_F(SensorSetup, InstallsRelativeArgumentsEvenWithoutATray)
{
    host::SimulatedHost host{{.sensorManagerRuns = true}};
    AddFiles({"a.kgf", "b c.kgf", "d.kgf", "unnamed.kgf"});

    EXPECT_EQ(WaitForExit(Start("d.kgf \"b c.kgf\" " + folder + "a.kgf")), 0u);

    EXPECT_THAT(
        host.Calls("SensorManager.InstallSensorFile"),
        ElementsAre(ElementsAre(folder + "d.kgf"), ElementsAre(folder + "b c.kgf"), ElementsAre(folder + "a.kgf")));
    EXPECT_THAT(taskbar.requests, ElementsAre(Pair(NIM_ADD, testing::_)));
}

TEST_F(SensorSetup, StopsAtTheFileThatFailsAndReportsItsCode)
{
    const host::SimulatedHost host;
    AddFiles({"a.kgf", "c.kgf"});
    WriteTextFile(folder + "b.kgf", "no sensor file");

    ExpectError(Start("a.kgf b.kgf c.kgf"), "Could not install the OMVI sensor files.", E_INVALIDARG, "Failure");

    EXPECT_THAT(Installed(), ElementsAre("a.kgf"));
}

TEST_F(SensorSetup, ReportsThatThereIsNoFile)
{
    const host::SimulatedHost host;
    ExpectError(Start(), "Could not install the OMVI sensor files.", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

TEST_F(SensorSetup, ReportsThatVantiroIsMissing)
{
    AddFiles({"a.kgf"});
    ExpectError(Start(), "Please install VANTIRO 2.1 first.", CO_E_CLASSSTRING);
}

} // namespace
} // namespace omvi
