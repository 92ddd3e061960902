#pragma once

#include "Platform/Bytes.h"

#include <cstdint>

namespace omvi
{

/// Where a packet is written to.
class PacketSink
{
public:
    virtual void BufferedSend(ByteView bytes) = 0;
    /// Over UDP this ends a datagram.
    virtual void Flush() = 0;

protected:
    ~PacketSink() = default;
};

/// Where a packet is read from.
class PacketSource
{
public:
    /// Appends the next `size` bytes. The size may be a peer's claim, so room is made only for bytes that are there.
    /// False when the wait for them was stopped.
    virtual bool ReadExact(Bytes& destination, uint64_t size) = 0;
    /// The bytes taken so far.
    virtual uint64_t Position() const = 0;
    /// The message for a received value that is over its maximum length.
    virtual const char* TooLongMessage() const = 0;

protected:
    ~PacketSource() = default;
};

} // namespace omvi
