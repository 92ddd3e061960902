#include "Link.h"
#include "TakePackets.h"

#include "Simulators/EthernetDevice/EthernetDevice.h"
#include "Simulators/Phantom/Radiograph.h"

#include <utility>

namespace omvi::ethernet
{
namespace
{

constexpr uint16_t kSensorUnplugged = 0;
constexpr uint16_t kSensorPlugged = 1;
constexpr uint16_t kGoOnWaiting = 2;

/// The recording modes 36 to 39 test the electronics of one slot, without radiation.
std::optional<Slot> TestedSlot(const Packet& request)
{
    const uint32_t mode = request.Number("RecordingMode");
    if (mode < 36 || mode > 39)
        return {};
    return mode <= 37 ? kSlot1 : kSlot2;
}

phantom::Frame TestPattern(int width, int height)
{
    phantom::Frame ramp = phantom::Flat(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ramp.At(x, y) = static_cast<uint16_t>(4095 * x / (width - 1));
    return ramp;
}

phantom::Frame ReadOut(const AttachedSensor& attached, const Packet& request, uint32_t shot)
{
    const phantom::Sensor sensor = request.Number("Binning") == 2 ? Binned(attached.phantom) : attached.phantom;
    phantom::Frame frame;
    if (TestedSlot(request))
        frame = TestPattern(sensor.width, sensor.height);
    else
        frame =
            Expose(sensor, attached.scene ? *attached.scene : phantom::Radiograph(sensor.width, sensor.height), shot);
    return WithBorderColumns(Turned(frame, 3));
}

} // namespace

void EthernetDevice::Plug(Slot slot, AttachedSensor sensor)
{
    Lock lock{m_mutex};
    m_settings.SensorIn(slot) = std::move(sensor);
    if (m_phase != Phase::Armed)
        return;
    m_phase = Phase::Idle;
    m_changed.notify_all();
    lock.unlock();
    RequestBreak(kSensorPlugged, kGoOnWaiting, slot);
}

void EthernetDevice::Unplug(Slot slot)
{
    Lock lock{m_mutex};
    m_settings.SensorIn(slot).reset();
    if (m_phase != Phase::Armed)
        return;
    lock.unlock();
    RequestBreak(kSensorUnplugged, kGoOnWaiting, slot);
}

void EthernetDevice::WaitUntilArmed()
{
    Lock lock{m_mutex};
    WaitFor(lock, "an image request", [this] { return m_phase == Phase::Armed; });
}

Exposure EthernetDevice::Expose()
{
    Lock lock{m_mutex};
    WaitFor(lock, "an image request", [this] { return m_phase == Phase::Armed; });
    Capture(m_imageRequest);
    Transfer(Phase::Recording);
    return m_exposure;
}

Exposure EthernetDevice::ExposeFor(const ForeignTake& take)
{
    const Lock lock{m_mutex};
    Capture(ImageRequest(take));
    return m_exposure;
}

Exposure EthernetDevice::LastExposure() const
{
    const Lock lock{m_mutex};
    return m_exposure;
}

bool EthernetDevice::HoldsImage() const
{
    const Lock lock{m_mutex};
    return m_holdsImage;
}

void EthernetDevice::SendDisplayFormat(const Call& call)
{
    call.link->Send(DisplayFormat(GetSettings().display));
}

void EthernetDevice::SendCalibTable(const Call& call)
{
    call.link->Send(CalibTable(GetSettings()));
}

void EthernetDevice::SendCalibData(const Call& call)
{
    Settings settings = GetSettings();
    const auto slot = static_cast<Slot>(call.request.Number("DeviceID"));
    if ((slot != kSlot1 && slot != kSlot2) || !settings.SensorIn(slot))
    {
        call.Reply(false);
        throw std::runtime_error{"there is no sensor " + std::to_string(slot)};
    }
    for (Packet& packet : CalibData(slot, *settings.SensorIn(slot), settings.calibrationBlockWords))
        call.link->Send(std::move(packet));
}

void EthernetDevice::GrantImage(const Call& call)
{
    const std::optional<Slot> tested = TestedSlot(call.request);
    Lock lock{m_mutex};
    // A new image would take the place of one that nobody has saved.
    const bool granted = !m_holdsImage && m_inService == (call.request.function == kReqServiceImage) &&
                         (!tested || m_settings.SensorIn(*tested));
    const auto delay = tested ? std::chrono::milliseconds{0} : m_settings.exposeAfter;
    const bool atOnce = granted && delay == std::chrono::milliseconds{0} && (m_settings.sensor1 || m_settings.sensor2);
    if (atOnce)
        Capture(call.request);

    lock.unlock();
    call.Reply(granted);
    lock.lock();

    if (atOnce)
        Transfer(Phase::Recording);
    else if (granted)
    {
        m_imageRequest = call.request;
        m_phase = Phase::Armed;
        ++m_grants;
        m_changed.notify_all();
        if (delay)
            ExposeLater(*delay);
    }
}

void EthernetDevice::ExposeLater(std::chrono::milliseconds delay)
{
    Post([this, delay, grant = m_grants] {
        Lock lock{m_mutex};
        const auto calledOff = [&] { return m_stopping || m_phase != Phase::Armed || m_grants != grant; };
        if (m_changed.wait_for(lock, delay, calledOff) || (!m_settings.sensor1 && !m_settings.sensor2))
            return;
        Capture(m_imageRequest);
        Transfer(Phase::Recording);
    });
}

void EthernetDevice::Capture(const Packet& request)
{
    Exposure exposure{request};
    for (const Slot slot : {kSlot1, kSlot2})
        if (const auto& sensor = m_settings.SensorIn(slot); sensor && TestedSlot(request).value_or(slot) == slot)
            exposure.parts.push_back({slot, *sensor, ReadOut(*sensor, request, m_exposures)});
    if (exposure.parts.empty())
        throw std::runtime_error{"there is no sensor to expose"};

    m_exposure = std::move(exposure);
    m_holdsImage = true;
    ++m_exposures;
}

void EthernetDevice::Transfer(Phase phase)
{
    std::vector<Packet> packets = ImagePackets(m_exposure, m_settings, m_exposures);
    if (phase == Phase::Recording)
        packets.insert(packets.begin(), Packet{kProgress}.AddWord("RecordingState", 1).AddWord("RecordingProgress", 0));
    m_phase = phase;
    Post([this, link = m_control, packets = std::move(packets)]() mutable { SendImage(link, std::move(packets)); });
}

void EthernetDevice::SendImage(const LinkPtr& link, std::vector<Packet> packets)
{
    for (Packet& packet : packets)
    {
        // The host's next request may follow the image's end at once.
        if (const Lock lock{m_mutex}; packet.function == kImageEnd && link == m_control)
            m_phase = Phase::Idle;
        link->Send(std::move(packet));
    }
}

void EthernetDevice::GrantRescue(const Call& call)
{
    const bool granted = HoldsImage();
    call.Reply(granted);
    if (const Lock lock{m_mutex}; granted)
        Transfer(Phase::Rescuing);
}

void EthernetDevice::BreakTake(const Call& call)
{
    Lock lock{m_mutex};
    const bool granted = m_phase == Phase::Idle || m_phase == Phase::Armed;
    if (granted)
        m_phase = Phase::Idle;
    m_changed.notify_all();
    lock.unlock();
    call.Reply(granted);
}

void EthernetDevice::ReleaseImage(const Call& call)
{
    Lock lock{m_mutex};
    const bool held = std::exchange(m_holdsImage, false);
    lock.unlock();
    call.Reply(held);
}

void EthernetDevice::SendLastImage(const Call& call)
{
    Lock lock{m_mutex};
    const Packet details = LastImageDetails(m_exposure, m_settings, m_holdsImage);
    lock.unlock();
    call.link->Send(details);
}

} // namespace omvi::ethernet
