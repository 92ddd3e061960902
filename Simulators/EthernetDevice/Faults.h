#pragma once

#include "Simulators/EthernetDevice/Packet.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>

namespace omvi::ethernet
{

/// What the device does wrong, on all its ports, until `Clear`. An `nth` counts the packets of that function that the
/// device sends from now on, starting at 1.
class Faults
{
public:
    static constexpr size_t kEvery = 0;

    /// That request is recorded but has no effect and no answer.
    void Ignore(uint16_t request);
    /// The same for every request.
    void FallSilent();
    /// That request is answered with a refusal, where the protocol has one, and has no effect.
    void Refuse(uint16_t request);

    /// Changes a packet before it is sent.
    void Tamper(uint16_t function, std::function<void(Packet&)> change, size_t nth = kEvery);
    /// The packet is sent with a payload that nothing can decode.
    void Garble(uint16_t function, size_t nth = kEvery);
    void Drop(uint16_t function, size_t nth = kEvery);
    /// Half of the packet is sent, then the connection is closed.
    void CutLinkIn(uint16_t function, size_t nth = 1);
    /// Every packet is sent in pieces of that many bytes.
    void SplitPackets(size_t pieceSize);

    /// The device stops in front of the packet until `Resume`. Its other ports go on, and during an image or an update
    /// so do its answers to requests.
    void HoldBefore(uint16_t function, size_t nth = 1);
    void WaitUntilHeld();
    void Resume();

    /// Also resumes.
    void Clear();

private:
    friend class EthernetDevice;
    friend class Link;

    /// How one packet is to go out.
    struct Delivery
    {
        std::vector<std::function<void(Packet&)>> changes;
        bool drop = false;
        bool cutLink = false;
        bool hold = false;
        size_t pieceSize = 0;
    };

    struct Rule
    {
        uint16_t function;
        size_t nth;
        std::function<void(Delivery&)> apply;
        size_t seen = 0;
    };

    void AddRule(Rule rule);
    bool Ignores(uint16_t request);
    bool Refuses(uint16_t request);
    /// Returns when the packet is no longer held.
    Delivery Plan(uint16_t function);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<uint16_t> m_ignored;
    std::set<uint16_t> m_refused;
    bool m_silent = false;
    std::vector<Rule> m_rules;
    size_t m_pieceSize = 0;
    bool m_held = false;
};

} // namespace omvi::ethernet
