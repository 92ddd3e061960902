#pragma once

#include "Simulators/EthernetDevice/Packet.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace omvi::ethernet
{

/// How long a wait for the host lasts before it throws `std::runtime_error`.
inline constexpr std::chrono::seconds kHostTimeout{30};

/// What the device has received on its three ports. A packet stands here before it is answered.
class Journal
{
public:
    std::vector<Packet> Requests() const;
    std::vector<Packet> Requests(uint16_t function) const;
    /// The function of each, in order.
    std::vector<uint16_t> Functions() const;
    size_t Count(uint16_t function) const { return Requests(function).size(); }

    /// The `nth` packet of that function since the last `Clear`, once the device has acted on it.
    Packet WaitFor(uint16_t function, size_t nth = 1) const;

    /// One line for each packet that the device could not make sense of. A sound host leaves none.
    std::vector<std::string> Complaints() const;

    void Clear();

private:
    friend class EthernetDevice;

    struct Entry
    {
        Packet packet;
        bool handled = false;
    };

    uint64_t Add(const Packet& packet);
    void MarkHandled(uint64_t entry);
    void Complain(std::string complaint);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<uint64_t, Entry> m_entries;
    uint64_t m_added = 0;
    std::vector<std::string> m_complaints;
};

} // namespace omvi::ethernet
