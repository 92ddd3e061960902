#pragma once

#include "Platform/File.h"
#include "Simulators/Host/HostedPlugin.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Simulators/Phantom/Sensor.h"
#include "Simulators/UsbSensors/OmbrikDevice.h"
#include "Simulators/UsbSensors/QuellarDevice.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi::practice
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

inline constexpr char kFirstProgram[] = "WyQN3USB.WyQN3USB";
inline constexpr char kSecondProgram[] = "OMVIPLUS.OMVIPLUS";

// The take dialog's controls.
inline constexpr int kEndButton = 8;
inline constexpr int kOemLogo = 1008;
inline constexpr int kIndicator = 1009;
inline constexpr int kStatus = 7001;

// Pieces of the built-in texts.
inline constexpr char kNoSensor[] = "Es ist kein Sensor angeschlossen.";
inline constexpr char kDownloadQuestion[] = "Update Ihrer Kalibrationsdaten";
inline constexpr char kNoCalibration[] = "Kalibrierdaten vor.";
inline constexpr char kInitFailed[] = "Fehler beim Initialisieren des Sensors.";
inline constexpr char kReadFailed[] = "konnte nicht vom Sensor gelesen werden";

/// A first-generation sensor, unplugged at first, whose calibration file is not installed.
struct FirstSensor
{
    explicit FirstSensor(const std::string& serial = "03000123", uint32_t port = 1);

    void InstallFile() const;
    void Expose() { device.Expose(phantom::Expose(model)); }

    const phantom::Sensor model;
    usbsim::OmbrikDevice device;
};

/// A small second-generation sensor, unplugged at first.
struct SecondSensor
{
    explicit SecondSensor(const std::string& serial = "05000123", uint32_t port = 1);

    void Expose() { device.ExposePhantom(); }

    const phantom::Sensor model;
    usbsim::QuellarDevice device;
};

/// How an image should have been finished.
struct Finish
{
    bool calibrated = true;
    int binning = 1;
    int bitDepth = 16;
    std::string region = "46";
    int orientation = 0;
};

std::string InstalledFile(const phantom::Sensor& sensor, int binning = 1);

/// Whether the image is, pixel for pixel, what the preprocessing makes of this sensor's exposure and its own file.
testing::AssertionResult IsFrom(const host::Image& image, const phantom::Sensor& sensor, const Finish& finish = {});

/// Bottom row first, as the host has it.
phantom::Frame PixelsOf(const host::Image& image);

/// Screenshots of a message box and of the take dialog behind it.
void ScreenshotBoth(const DialogDriver& box, const std::string& name);

/// A workstation with VANTIRO, fresh settings and no sensor files.
class Practice : public testing::Test
{
protected:
    explicit Practice(const host::Setup& setup = {});
    ~Practice() override;

    /// Writes a key into the settings of both generations.
    static void Configure(const std::string& key, const std::string& value, const std::string& section = "WyQN3USB");

    /// Starts a new process of the program, unless `plugin` is one already, and waits for its take dialog.
    DialogDriver StartTake(const char* progId, const host::Request& request = {});

    static DialogDriver WaitForTakeDialog() { return DialogDriver::WaitForControl(kIndicator); }
    static void WaitUntilReady(const DialogDriver& dialog, const phantom::Sensor& sensor);

    /// Waits for the program to ask the host to close it, releases it and sees it end. Gives the codes with which it
    /// has told the host of the take.
    std::vector<std::string> FinishExamTake();

    /// An exposure that must end as one more image in the exam, without any box.
    template <class Sensor>
    host::Image TakeImage(const char* progId, Sensor& sensor, const host::Request& request = {})
    {
        WaitUntilReady(StartTake(progId, request), sensor.model);
        sensor.Expose();
        return FinishWithImage();
    }

    host::Image FinishWithImage();

    static std::string Log(const std::string& module = "OMVIUSB");
    static void WaitForLog(const std::string& text, const std::string& module = "OMVIUSB");

    const ComApartment apartment;
    host::SimulatedHost host;
    std::optional<host::HostedPlugin> plugin;

private:
    size_t m_takes = 0;
    size_t m_notifications = 0;
};

} // namespace omvi::practice
