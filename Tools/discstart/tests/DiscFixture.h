#pragma once

#include "Platform/File.h"
#include "Platform/RegistryKey.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include "LumadoApp.h"
#include "StandInBrowser.h"

#include <gmock/gmock.h>

namespace omvi::discstart
{

using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr char kStepProgram[] = "C:\\Simulators\\InstallStep.exe";

/// The workstation with the rights and version that a test gives it. It notes what it is asked, and never restarts.
class NotingMachine : public Machine
{
public:
    bool IsUserAdmin() const override { return isAdmin && Machine::IsUserAdmin(); }
    std::optional<WindowsVersion> Version() const override { return version ? version : Machine::Version(); }
    bool Launch(HWND owner, const std::string& verb, const std::string& program,
                const std::string& parameters) override;
    bool AddApp2Firewall(const std::string& path, const std::string& name) override;
    bool EnableShutdownPrivilege() override { return mayRestart && Machine::EnableShutdownPrivilege(); }
    bool RequestRestart() override;

    bool isAdmin = true;
    bool mayRestart = true;
    std::optional<WindowsVersion> version;
    std::vector<std::string> requests;
};

/// The start program with the stand-in browser, on a copy of the shipped pages.
class DiscFixture : public testing::Test
{
protected:
    DiscFixture();

    /// Writes the settings file. "@step" stands for the keys that run the step program, up to its exit code.
    void Configure(const std::string& settings) const;

    void Start(const std::vector<std::string>& arguments = {});

    /// Waits until the worker has ended and its pages are shown.
    void Settle();

    /// Follows a link and settles.
    void Run(const std::string& link);

    /// What the step programs were given, in order.
    std::vector<std::string> Log() const;

    /// Whether the main window has been closed, which ends `CLumadoApp::Run`.
    static bool WasClosed();

    std::string Text(const std::string& id) { return browser->Element(id)["text"]; }

    /// With a blank in it.
    const std::string root = ScratchFolder() + "The Disc\\";
    const std::string logFile = root + "log.txt";
    Timings timings{.pageFileRetry = std::chrono::milliseconds{1}, .installerRetry = std::chrono::milliseconds{10}};
    NotingMachine machine;
    StandInBrowser* browser = nullptr;
    std::optional<CLumadoApp> app;
};

} // namespace omvi::discstart
