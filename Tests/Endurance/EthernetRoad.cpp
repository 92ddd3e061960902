#include "Endurance.h"
#include "PluginUser.h"
#include "Practice.h"

#include "Simulators/Phantom/TestCard.h"

namespace omvi::endurance
{
namespace
{

using namespace ethernet;

constexpr uint16_t kBusy = 2;
constexpr size_t kBlockWords = 40000;

class EthernetRoad : public Practice, public Road
{
    std::vector<Fault> Faults() override
    {
        const auto cutIn = [this](Function packet, size_t nth = 1) {
            return [=, this] { device->faults.CutLinkIn(packet, nth); };
        };
        const auto refuse = [this](Function request) { return [=, this] { device->faults.Refuse(request); }; };
        return m_user.WithHostRefusals({
            {"link cut in the calibration table", cutIn(kCalibTable)},
            {"link cut before the exposure", {}, [this] { device->CutLink(); }},
            {"link cut in the image's header", cutIn(kPartBegin)},
            {"link cut in mid-image", cutIn(kImageBlock, 2)},
            {"link cut in the image's last packet", cutIn(kImageEnd)},
            {"link cut in the release", cutIn(kRelease)},
            {"sensor unplugged and another plugged in", {}, [this] { SwapSensorAndExpose(); }},
            {"device busy", [this] { device->Change([](Settings& now) { now.reportedState = kBusy; }); }},
            {"device refuses the take", refuse(kReqImage)},
            {"device refuses the release", refuse(kReqRelease)},
            {"data folder unwritable", [this] { m_blocked.emplace(containers); }},
            {"data folder unwritable after the exposure", {}, [this] { BlockFolderAndExpose(); }},
        });
    }

    void Seat(int card) override
    {
        m_card = card;
        m_exposed = {};
        device->Change([&](Settings& now) {
            now.sensor1 = SensorWithCard();
            now.imageBlockWords = kBlockWords;
        });
    }

    Attempt Try(const Fault& fault) override
    {
        // A data container is named after its second, and no user is as quick as this one.
        WaitUntil("the next second", [this] { return std::time(nullptr) != m_lastEnd; });
        const Attempt attempt = m_user.Take(fault.whenReady ? fault.whenReady : [this] { Expose(); });
        m_lastEnd = std::time(nullptr);
        return attempt;
    }

    void Repair() override
    {
        device->faults.Clear();
        device->WaitUntilDisconnected();
        device->Change([](Settings& now) { now.reportedState.reset(); });
        EXPECT_THAT(device->journal.Complaints(), IsEmpty());
        device->journal.Clear();
        m_blocked.reset();
    }

    bool CanTryAgain() override { return m_exposed.pixels.empty() || device->HoldsImage(); }

    bool IsOnDisk() override
    {
        return std::ranges::any_of(FindFiles(containers + '*'), [this](const WIN32_FIND_DATAA& container) {
            return AnyFileHolds(containers + container.cFileName + '\\', "*.img", AsText(AsBytes(m_exposed.pixels)));
        });
    }

    DWORD KeepProductRunning() override { return m_user.KeepPlugin(); }

    AttachedSensor SensorWithCard() const
    {
        AttachedSensor sensor = m_sensors.front();
        sensor.scene = phantom::TestCard(sensor.phantom.width, sensor.phantom.height, m_card);
        return sensor;
    }

    void Expose() { m_exposed = device->Expose().parts.at(0).frame; }

    void SwapSensorAndExpose()
    {
        device->Unplug(kSlot1);
        WaitUntil("the plug-in to miss the sensor", [] { return !DialogDriver::Find(kReadyText); });
        std::swap(m_sensors.front(), m_sensors.back());
        device->Plug(kSlot1, SensorWithCard());
        Expose();
    }

    void BlockFolderAndExpose()
    {
        m_blocked.emplace(containers);
        Expose();
    }

    PluginUser m_user{*host, kProgId, {.deviceId = kDeviceId}};
    /// The first is the one that is plugged in.
    std::array<AttachedSensor, 2> m_sensors{TestSensor(123), TestSensor(124)};
    int m_card = 0;
    phantom::Frame m_exposed;
    std::optional<BlockedFolder> m_blocked;
    std::time_t m_lastEnd = 0;
};

TEST_F(EthernetRoad, Endures)
{
    Endure(*this);
}

} // namespace
} // namespace omvi::endurance
