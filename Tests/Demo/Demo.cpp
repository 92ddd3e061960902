// One X-ray from the simulated device through the real plug-in into the stand-in host.

#include "Platform/Com.h"
#include "Platform/Encoding.h"
#include "Platform/Text.h"
#include "Simulators/DnsSd/Script.h"
#include "Simulators/EthernetDevice/EthernetDevice.h"
#include "Simulators/Host/HostedPlugin.h"
#include "Simulators/Host/ImageFrame.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Simulators/Phantom/Radiograph.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/Picture.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <regex>

namespace omvi
{
namespace
{

constexpr char kTooth[] = "36";
constexpr int kSensorBits = 12;
constexpr int kReadyIndicator = 1009;

void Tell(const std::string& step)
{
    std::puts(ToUtf8(ToWide(step)).c_str());
    std::fflush(stdout);
}

void Require(bool condition, const char* otherwise)
{
    if (!condition)
        throw std::runtime_error{otherwise};
}

/// The id of the first device in the plug-in's list, once it has one.
std::string WaitForDevice(const host::HostedPlugin& plugin)
{
    std::string info;
    std::smatch device;
    WaitUntil("the plug-in to find the device", [&] {
        info = plugin.Get("Reserved");
        return std::regex_search(info, device, std::regex{R"re(<MODALITY id="([^"]+)" state="OK")re"});
    });
    return device[1];
}

bool IsGreen(HWND window)
{
    RECT area{};
    GetWindowRect(window, &area);
    const HDC screen = GetDC(nullptr);
    const ScopeExit release{[&] { ReleaseDC(nullptr, screen); }};
    return GetPixel(screen, (area.left + area.right) / 2, (area.top + area.bottom) / 2) == RGB(0, 255, 0);
}

/// Images travel with their bottom row first.
void SavePicture(const std::string& name, const phantom::Frame& bottomUp, int bits)
{
    phantom::Frame frame = phantom::Flipped(bottomUp);
    for (uint16_t& pixel : frame.pixels)
        pixel <<= 16 - bits;
    SaveGreyPicture(OutputFolder() + name + ".png", frame.width, frame.height, AsBytes(frame.pixels));
}

void RunDemo()
{
    ethernet::EthernetDevice device{{.sensor1 = ethernet::FullSizeSensor()}};
    dnssd::SetAnnouncements({{.name = "Room1", .mac = "020A1B2C3D4E"}});
    Tell("The simulated X-ray component \"Room1\" is on the network, with one sensor.");

    host::SimulatedHost host;
    const host::Patient patient;
    Tell("The stand-in host has opened an exam for " + patient.firstName + ' ' + patient.lastName + '.');

    host::HostedPlugin plugin{"WyQN3E.QN3_Ethernet"};
    Tell("The host has started the plug-in \"" + plugin.Get("FriendlyName") + "\", version " + plugin.Get("Version") +
         '.');
    const std::string deviceId = WaitForDevice(plugin);
    Tell("The plug-in has found the component by DNS-SD.");

    plugin.Start({.verb = "dostandard", .deviceId = deviceId, .region = kTooth});
    Tell(Format("The host asks for a standard take of tooth %s.", kTooth));
    const DialogDriver dialog = DialogDriver::WaitFor("Warte auf Aufnahme");
    for (const bool green : {false, true}) // The picture is taken just as the light comes on.
        WaitUntil("the light to blink", [&] { return IsGreen(dialog.Item(kReadyIndicator)) == green; });
    SaveScreenshot(OutputFolder() + "take-dialog.png", dialog.Window());
    Tell("The plug-in has installed the sensor's calibration and waits for the X-ray.");

    const phantom::Frame raw = device.Expose().parts.at(0).frame;
    SavePicture("raw", raw, kSensorBits);
    Tell(Format("The sensor is exposed, and the component sends %d x %d raw pixels.", raw.width, raw.height));

    Require(host.WaitForCall("Application.NotifyImages").at(0) == "1130", "The take has ended without an image.");
    const phantom::Frame finished = host::FrameOf(host.Images().at(0));
    SavePicture("finished", finished, host.Images().at(0).bitCount);
    // For this tooth the sensor lies half a turn from the scene. A finished image is a negative.
    const phantom::Frame scene = phantom::Turned(phantom::Radiograph(finished.width, finished.height), 2);
    Require(phantom::Correlation(finished, scene) < -0.9, "The image does not show the teeth that were exposed.");
    Tell(Format("The corrected image of %d x %d pixels is in the exam.", finished.width, finished.height));

    host.WaitForCall("Application.CloseProgram");
    Require(plugin.Release() == 0, "The plug-in has not ended normally.");
    Tell("The plug-in has asked to be closed, and has ended.");
}

} // namespace
} // namespace omvi

int main()
try
{
    _setmode(_fileno(stdout), _O_BINARY); // The terminal is not one of Windows.
    const omvi::ComApartment apartment;
    omvi::RunDemo();
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    omvi::Tell(std::string{"The demo has failed: "} + error.what());
    return EXIT_FAILURE;
}
