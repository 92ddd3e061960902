#pragma once

#include "PluginUser.h"
#include "Practice.h"

#include "Platform/Module.h"
#include "Simulators/Phantom/TestCard.h"

namespace omvi::endurance
{

/// The road of a USB sensor of either generation.
template <class Sensor, const char* kProgId>
class UsbRoad : public practice::Practice, public Road
{
protected:
    UsbRoad()
    {
        // As the product comes: the preprocessing keeps a copy of the last raw images.
        for (const std::string folder : {host::kComponentFolder, host::kFirstGenerationFolder})
            WritePrivateProfileStringA("QN3", "SAVEFLAGS", nullptr, (folder + "QN3.ini").c_str());
        sensor.device.Plug();
    }

    /// The logs of so many takes are too long to be printed after a failure.
    ~UsbRoad() override
    {
        for (const WIN32_FIND_DATAA& log : FindFiles(ProgramFolder() + "*.log"))
            MoveFileExA((ProgramFolder() + log.cFileName).c_str(), (OutputFolder() + log.cFileName).c_str(),
                        MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING);
    }

    Sensor sensor;

private:
    static constexpr char kRawFolder[] = "C:\\VANTIRO\\QN3RAW\\";
    static constexpr uint32_t kStartRequest = 1;

    std::vector<Fault> Faults() override
    {
        const auto spoil = [this](usbsim::Fault how) { return [=, this] { ExposeSpoilt(how); }; };
        return m_user.WithHostRefusals({
            {"unplugged and plugged in again", {}, [this] { ReplugAndExpose(); }},
            {"unplugged during the read-out", {}, [this] { ExposeAndUnplug(); }, true},
            {"transfer of the image fails", {}, spoil(usbsim::Fault::FailAnswer), true},
            {"sensor refuses to start",
             [this] { sensor.device.Inject(kStartRequest, 0, usbsim::Fault::RefuseRequest); }},
            {"folder of raw images unwritable", [this] { m_blocked.emplace(kRawFolder); }},
        });
    }

    void Seat(int card) override
    {
        m_raw = phantom::Expose(sensor.model, phantom::TestCard(sensor.model.width, sensor.model.height, card), card);
        m_exposed = false;
    }

    Attempt Try(const Fault& fault) override
    {
        return m_user.Take(fault.whenReady ? fault.whenReady : [this] { Expose(); });
    }

    void Repair() override
    {
        sensor.device.Plug();
        m_blocked.reset();
    }

    bool CanTryAgain() override { return !m_exposed; }
    bool IsOnDisk() override { return AnyFileHolds(kRawFolder, "*.IMG", AsText(AsBytes(m_raw.pixels))); }
    DWORD KeepProductRunning() override { return m_user.KeepPlugin(); }

    void Expose()
    {
        sensor.device.Expose(m_raw);
        m_exposed = true;
    }

    void ExposeSpoilt(usbsim::Fault how)
    {
        sensor.device.WaitUntilArmed();
        sensor.device.InjectIntoNextAnswer(how);
        Expose();
    }

    void ExposeAndUnplug()
    {
        ExposeSpoilt(usbsim::Fault::NoAnswer);
        sensor.device.WaitForPendingRead();
        sensor.device.Unplug();
    }

    void ReplugAndExpose()
    {
        sensor.device.Unplug();
        DialogDriver::WaitFor(practice::kNoSensor);
        sensor.device.Plug();
        DialogDriver::WaitFor(kReadyText);
        Expose();
    }

    PluginUser m_user{host, kProgId};
    phantom::Frame m_raw;
    bool m_exposed = false;
    std::optional<BlockedFolder> m_blocked;
};

} // namespace omvi::endurance
