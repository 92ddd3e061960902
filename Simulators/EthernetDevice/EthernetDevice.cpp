#include "Simulators/EthernetDevice/EthernetDevice.h"

#include "Link.h"

namespace omvi::ethernet
{

EthernetDevice::EthernetDevice(Settings settings) : m_settings{std::move(settings)}, m_savedNetwork{m_settings.network}
{
    StartThreads();
}

EthernetDevice::~EthernetDevice()
{
    {
        const Lock lock{m_mutex};
        m_stopping = true;
        for (Socket* listener : {&m_controlListener, &m_statusListener, &m_bootListener})
            listener->Interrupt();
        for (const LinkPtr& link : {m_control, m_status})
            if (link)
                link->Cut();
        m_changed.notify_all();
    }
    faults.Clear();
    for (std::thread& thread : m_threads)
        thread.join();
}

Settings EthernetDevice::GetSettings() const
{
    const Lock lock{m_mutex};
    return m_settings;
}

void EthernetDevice::Change(const std::function<void(Settings&)>& change)
{
    const Lock lock{m_mutex};
    change(m_settings);
}

void EthernetDevice::RequestBreak(uint16_t reason, uint16_t reaction, uint16_t deviceId)
{
    Send(Packet{kReqDeviceBreak}.AddWord("Reason", reason).AddWord("Reaction", reaction).AddWord("DeviceID", deviceId));
}

void EthernetDevice::ReportApiError(uint16_t recommendedReaction, std::string_view itemName)
{
    const Clock clock = GetSettings().clock;
    Send(Packet{kApiError}
             .AddWord("Channel", 1)
             .AddWord("ErrorType", 1)
             .AddBytes("BS", "DataItemName", AsBytes(itemName))
             .AddWord("RecommendedReaction", recommendedReaction)
             .AddTime("Time", clock.time)
             .AddDate("Date", clock.date)
             .AddBytes("SBLOB", "ErrorDetails", {}));
}

void EthernetDevice::Send(const Packet& packet)
{
    ControlLink()->Send(packet);
}

void EthernetDevice::SendBytes(ByteView bytes)
{
    ControlLink()->SendBytes(bytes);
}

void EthernetDevice::CutLink()
{
    ControlLink()->Cut();
}

void EthernetDevice::WaitUntilDisconnected()
{
    Lock lock{m_mutex};
    WaitFor(lock, "the host to disconnect", [this] { return !m_control; });
}

EthernetDevice::LinkPtr EthernetDevice::ControlLink() const
{
    const Lock lock{m_mutex};
    if (!m_control)
        throw std::runtime_error{"no host is connected to the device"};
    return m_control;
}

void EthernetDevice::WaitFor(Lock& lock, const char* what, const std::function<bool()>& happened)
{
    if (!m_changed.wait_for(lock, kHostTimeout, happened))
        throw std::runtime_error{std::string{"the device gave up waiting for "} + what};
}

void EthernetDevice::Call::Reply(bool granted) const
{
    link->Send(Answer().AddWord("State", granted));
}

void EthernetDevice::Acknowledge(const Call& call)
{
    call.Reply(true);
}

} // namespace omvi::ethernet
