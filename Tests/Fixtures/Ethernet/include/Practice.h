#pragma once

#include "Resource.h"
#include "XmlView.h"

#include "Platform/Encoding.h"
#include "Platform/File.h"
#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "Simulators/DnsSd/Script.h"
#include "Simulators/EthernetDevice/EthernetDevice.h"
#include "Simulators/Host/HostedPlugin.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

inline constexpr char kProgId[] = "WyQN3E.QN3_Ethernet";
inline constexpr char kMac[] = "020A1B2C3D4E";
inline const std::string kIdPrefix = "{E73DD509-A960-4CFC-8204-F2CC44488CCC}_";
inline const std::string kDeviceId = kIdPrefix + kMac;
inline const std::string kComponentFolder = host::kComponentFolder;
inline const std::string kConfigFile = kComponentFolder + "config.xml";

// What the host is told at the end of a standard take.
inline const std::vector<std::string> kImagesCreated{"1130", "0", "1", "object"};
inline const std::vector<std::string> kNoImages{"1132", "0", "0", "none"};

/// Just large enough for the dose to be judged.
ethernet::AttachedSensor TestSensor(uint32_t serialNo = 123);

/// A practice with VANTIRO, one registered device and the installed plug-in, which each test finds as new.
class Practice : public testing::Test
{
protected:
    Practice();
    void TearDown() override;

    /// Started on first use, with the settings as they then are.
    host::HostedPlugin& Plugin();
    void Start(host::Request request);
    /// Releases the plug-in and expects it to end normally.
    void EndPlugin();

    /// Waits for the end of a take into the exam, and of the plug-in. Returns the one thing that the host was told.
    std::vector<std::string> Outcome();
    /// A whole standard take, which must put one more image into the exam.
    void ExpectGoodTake();

    /// Waits for a message box with that text, which is UTF-8, answers it and returns all that it said.
    static std::string Answer(const std::string& text, int button = IDOK);
    static DialogDriver WaitForExposureDialog() { return DialogDriver::WaitFor("Warte auf Aufnahme"); }

    /// The `RESULT` of the verb.
    XmlView Result();
    /// The device's record in config.xml.
    static XmlView Record(const std::string& id = kDeviceId);
    static void WriteRecords(const std::string& elements);
    static std::string Log();

    const std::string containers = ScratchFolder();
    const IniFile settings{ProgramFolder() + "WyQN3E.ini"};
    std::optional<host::SimulatedHost> host;
    std::optional<ethernet::EthernetDevice> device;

private:
    std::optional<host::HostedPlugin> m_plugin;
};

} // namespace omvi
