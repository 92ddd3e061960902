#include "Simulators/EthernetDevice/Faults.h"

#include "Simulators/EthernetDevice/Journal.h"

#include <stdexcept>

namespace omvi::ethernet
{
namespace
{

void MakeGarbage(Packet& packet)
{
    // The descriptor names no type, and too little follows it for a State word.
    packet.descriptor = "\xDE\xAD #\xBE\xEF\n";
    packet.fields = {{"BA1", "Garbage", {std::byte{0xFF}}}};
}

} // namespace

void Faults::Ignore(uint16_t request)
{
    const std::lock_guard lock{m_mutex};
    m_ignored.insert(request);
}

void Faults::FallSilent()
{
    const std::lock_guard lock{m_mutex};
    m_silent = true;
}

void Faults::Refuse(uint16_t request)
{
    const std::lock_guard lock{m_mutex};
    m_refused.insert(request);
}

void Faults::Tamper(uint16_t function, std::function<void(Packet&)> change, size_t nth)
{
    AddRule({function, nth, [change](Delivery& delivery) { delivery.changes.push_back(change); }});
}

void Faults::Garble(uint16_t function, size_t nth)
{
    Tamper(function, MakeGarbage, nth);
}

void Faults::Drop(uint16_t function, size_t nth)
{
    AddRule({function, nth, [](Delivery& delivery) { delivery.drop = true; }});
}

void Faults::CutLinkIn(uint16_t function, size_t nth)
{
    AddRule({function, nth, [](Delivery& delivery) { delivery.cutLink = true; }});
}

void Faults::HoldBefore(uint16_t function, size_t nth)
{
    AddRule({function, nth, [](Delivery& delivery) { delivery.hold = true; }});
}

void Faults::SplitPackets(size_t pieceSize)
{
    const std::lock_guard lock{m_mutex};
    m_pieceSize = pieceSize;
}

void Faults::WaitUntilHeld()
{
    std::unique_lock lock{m_mutex};
    if (!m_changed.wait_for(lock, kHostTimeout, [this] { return m_held; }))
        throw std::runtime_error{"the device never came to the packet that it should hold"};
}

void Faults::Resume()
{
    const std::lock_guard lock{m_mutex};
    m_held = false;
    m_changed.notify_all();
}

void Faults::Clear()
{
    const std::lock_guard lock{m_mutex};
    m_ignored.clear();
    m_refused.clear();
    m_silent = false;
    m_rules.clear();
    m_pieceSize = 0;
    m_held = false;
    m_changed.notify_all();
}

void Faults::AddRule(Rule rule)
{
    const std::lock_guard lock{m_mutex};
    m_rules.push_back(std::move(rule));
}

bool Faults::Ignores(uint16_t request)
{
    const std::lock_guard lock{m_mutex};
    return m_silent || m_ignored.contains(request);
}

bool Faults::Refuses(uint16_t request)
{
    const std::lock_guard lock{m_mutex};
    return m_refused.contains(request);
}

Faults::Delivery Faults::Plan(uint16_t function)
{
    std::unique_lock lock{m_mutex};
    Delivery delivery{.pieceSize = m_pieceSize};
    for (Rule& rule : m_rules)
        if (rule.function == function && (++rule.seen == rule.nth || rule.nth == kEvery))
            rule.apply(delivery);

    if (delivery.hold)
    {
        m_held = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_held; });
    }
    return delivery;
}

} // namespace omvi::ethernet
