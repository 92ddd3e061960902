#pragma once

#include "Platform/Socket.h"

#include <functional>
#include <map>

namespace omvi
{

/// Makes whole packets of the datagrams of any number of senders, so that a stray one cannot shift those that follow.
class DatagramAssembler
{
public:
    /// Gives the key that takes the place of the sender's own in a packet's header.
    using KeySource = std::function<uint16_t(const std::string& senderAddress, uint16_t senderKey)>;

    explicit DatagramAssembler(KeySource keySource) : m_keySource{std::move(keySource)} {}

    /// The packet that this datagram completes, if any.
    std::optional<Bytes> Add(const Endpoint& sender, ByteView datagram);

private:
    struct Unfinished
    {
        Bytes bytes;
        uint64_t missing;
    };

    void Begin(const Endpoint& sender, ByteView datagram);
    /// Only for a whole packet: fetching a record forgets the older ones, so keys must be given in the queue's order.
    Bytes WithKey(const Endpoint& sender, Bytes packet) const;

    KeySource m_keySource;
    std::map<Endpoint, Unfinished> m_unfinished;
};

} // namespace omvi
