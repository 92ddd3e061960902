#include "Simulators/EthernetDevice/Journal.h"

#include "Platform/Text.h"

namespace omvi::ethernet
{

std::vector<Packet> Journal::Requests() const
{
    const std::lock_guard lock{m_mutex};
    std::vector<Packet> packets;
    for (const auto& [number, entry] : m_entries)
        packets.push_back(entry.packet);
    return packets;
}

std::vector<Packet> Journal::Requests(uint16_t function) const
{
    std::vector<Packet> packets = Requests();
    std::erase_if(packets, [&](const Packet& packet) { return packet.function != function; });
    return packets;
}

std::vector<uint16_t> Journal::Functions() const
{
    std::vector<uint16_t> functions;
    for (const Packet& packet : Requests())
        functions.push_back(packet.function);
    return functions;
}

Packet Journal::WaitFor(uint16_t function, size_t nth) const
{
    const auto handled = [&]() -> const Packet* {
        size_t seen = 0;
        for (const auto& [number, entry] : m_entries)
            if (entry.packet.function == function && ++seen == nth && entry.handled)
                return &entry.packet;
        return nullptr;
    };
    std::unique_lock lock{m_mutex};
    if (!m_changed.wait_for(lock, kHostTimeout, handled))
        throw std::runtime_error{Format("the device gave up waiting for packet %04X number %zu", function, nth)};
    return *handled();
}

std::vector<std::string> Journal::Complaints() const
{
    const std::lock_guard lock{m_mutex};
    return m_complaints;
}

void Journal::Clear()
{
    const std::lock_guard lock{m_mutex};
    m_entries.clear();
    m_complaints.clear();
}

uint64_t Journal::Add(const Packet& packet)
{
    const std::lock_guard lock{m_mutex};
    m_entries[++m_added] = {packet};
    return m_added;
}

void Journal::MarkHandled(uint64_t entry)
{
    const std::lock_guard lock{m_mutex};
    if (const auto found = m_entries.find(entry); found != m_entries.end())
        found->second.handled = true;
    m_changed.notify_all();
}

void Journal::Complain(std::string complaint)
{
    const std::lock_guard lock{m_mutex};
    m_complaints.push_back(std::move(complaint));
}

} // namespace omvi::ethernet
