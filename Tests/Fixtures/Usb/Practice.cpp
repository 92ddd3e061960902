#include "Practice.h"

#include "Common/Plugin/Preprocessing.h"
#include "Platform/GlobalBlock.h"
#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "Platform/Text.h"
#include "Simulators/Phantom/SensorFile.h"

#include <cstring>

namespace omvi::practice
{
namespace
{

constexpr char kSettingsFile[] = "QN3.ini";
const char* const kLoggingModules[] = {"OMVIUSB", "WyQN3USB", "OMVIDuzu"};

bool IsFirstGeneration(const phantom::Sensor& sensor)
{
    return sensor.serial.starts_with("03");
}

/// A second-generation file is the converter's work, which rounds the gains in its own way: it is taken as installed.
std::string OwnFile(const phantom::Sensor& sensor, int binning)
{
    if (!IsFirstGeneration(sensor))
        return InstalledFile(sensor, binning);
    const std::string path = ScratchFolder() + "own.kgf";
    WriteWholeFile(path, phantom::SensorFile(sensor));
    return path;
}

} // namespace

FirstSensor::FirstSensor(const std::string& serial, uint32_t port)
    : model{phantom::MakeSensor(900, 641, serial)}, device{{.port = port,
                                                            .serial = static_cast<uint32_t>(LeadingInt(serial))}}
{
}

void FirstSensor::InstallFile() const
{
    WriteWholeFile(InstalledFile(model), phantom::SensorFile(model));
}

SecondSensor::SecondSensor(const std::string& serial, uint32_t port)
    : model{phantom::MakeSensor(840, 560, serial)}, device{model, port}
{
}

std::string InstalledFile(const phantom::Sensor& sensor, int binning)
{
    return host::kSensorFolder + std::to_string(binning) + sensor.serial + ".kgf";
}

testing::AssertionResult IsFrom(const host::Image& image, const phantom::Sensor& sensor, const Finish& finish)
{
    phantom::Frame raw = phantom::Expose(finish.binning == 2 ? phantom::Binned(sensor) : sensor);
    OwnedTake take;
    const PreprocessingJob job{.settingsFile = std::string{host::kComponentFolder} + kSettingsFile,
                               .region = finish.region,
                               .description = {},
                               .sensorType = IsFirstGeneration(sensor) ? 2 : 5,
                               .hardwareBinning = finish.binning,
                               .serialNumber = sensor.serial,
                               .sensorFile = finish.calibrated ? OwnFile(sensor, finish.binning) : "",
                               .bitDepth = finish.bitDepth,
                               .orientation = finish.orientation,
                               .pixels = raw.pixels.data(),
                               .width = raw.width,
                               .height = raw.height,
                               .regionOfInterest = {}};
    if (Preprocess(job, take) != PreprocessingOutcome::Done)
        return testing::AssertionFailure() << "the reference image cannot be made";

    const LockedBlock expected{take.hBits};
    if (image.pixels.empty() || !std::ranges::equal(image.pixels, expected))
        return testing::AssertionFailure() << "other pixels than those of sensor " << sensor.serial;
    if (WasCalibrationApplied(
            image.properties.at("AutoCorr").substr(image.properties.at("AutoCorr").find("X,0x") + 2)) !=
        finish.calibrated)
        return testing::AssertionFailure() << "corrections: " << image.properties.at("AutoCorr");
    return testing::AssertionSuccess();
}

phantom::Frame PixelsOf(const host::Image& image)
{
    phantom::Frame frame = phantom::Flat(image.width, image.height, 0);
    std::memcpy(frame.pixels.data(), image.pixels.data(), std::min(image.pixels.size(), frame.pixels.size() * 2));
    return frame;
}

void ScreenshotBoth(const DialogDriver& box, const std::string& name)
{
    SetWindowPos(box.Window(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    box.Screenshot(name + "-box");
    DialogDriver{GetWindow(box.Window(), GW_OWNER)}.Screenshot(name);
}

Practice::Practice(const host::Setup& setup) : host{setup}
{
    host::ClearHostFolders();
    Configure("SAVEFLAGS", "0", "QN3");
    Configure("CutCornerSizeSensor5", "100", "QN3");
    for (const char* module : kLoggingModules)
        DeleteFileA((ProgramFolder() + module + ".log").c_str());
}

Practice::~Practice()
{
    if (HasFailure())
        for (const char* module : kLoggingModules)
            std::cout << Log(module);
}

void Practice::Configure(const std::string& key, const std::string& value, const std::string& section)
{
    for (const std::string folder : {host::kComponentFolder, host::kFirstGenerationFolder})
        IniFile{folder + kSettingsFile}.WriteText(section, key, value);
}

DialogDriver Practice::StartTake(const char* progId, const host::Request& request)
{
    if (!plugin)
        plugin.emplace(progId);
    plugin->Start(request);
    return WaitForTakeDialog();
}

void Practice::WaitUntilReady(const DialogDriver& dialog, const phantom::Sensor& sensor)
{
    dialog.WaitForText("Sensor " + sensor.serial + ": Warte auf Aufnahme...");
}

std::vector<std::string> Practice::FinishExamTake()
{
    host.WaitForCall("Application.CloseProgram", ++m_takes);
    EXPECT_EQ(plugin->WaitForRun(), S_OK);
    EXPECT_EQ(plugin->Release(), 0u);
    plugin.reset();

    const auto calls = host.Calls("Application.NotifyImages");
    std::vector<std::string> codes;
    for (; m_notifications < calls.size(); ++m_notifications)
        codes.push_back(calls[m_notifications].front());
    return codes;
}

host::Image Practice::FinishWithImage()
{
    EXPECT_THAT(FinishExamTake(), ElementsAre("1130"));
    const std::vector<host::Image> images = host.Images();
    return images.at(images.size() - 1);
}

std::string Practice::Log(const std::string& module)
{
    const std::string path = ProgramFolder() + module + ".log";
    if (!FileExists(path))
        return {};
    return std::string{AsText(File{path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING}.ReadAll())};
}

void Practice::WaitForLog(const std::string& text, const std::string& module)
{
    WaitUntil("the log to say " + text, [&] { return Log(module).find(text) != std::string::npos; });
}

} // namespace omvi::practice
