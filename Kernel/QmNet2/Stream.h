#pragma once

#include "Platform/Mutex.h"
#include "QmNetPacketIo.h"

#include <deque>
#include <mutex>
#include <optional>

namespace omvi
{

/// The unbounded queue of bytes between the thread that reads a socket and the one that decodes packets.
class CQmNetStream final : public PacketSource
{
public:
    void BasicWrite(ByteView bytes);
    bool ReadExact(Bytes& destination, uint64_t size) override;
    uint64_t Position() const override { return m_position; }
    const char* TooLongMessage() const override;

    /// Cancels one read: the one that waits, or else the next. The queue keeps its bytes.
    void Stop();
    /// Has reads wait for bytes again, once a session has opened.
    void Create();
    /// Drops the bytes and a pending stop, and cancels every read until `Create`: the one that waits, one that is
    /// between two parts of a packet and one that comes after, since no bytes can come any more.
    void Release();

private:
    /// Waits for bytes, appends up to `wanted` and returns their number; nothing when the read was cancelled.
    std::optional<size_t> BasicRead(Bytes& destination, uint64_t wanted);

    Mutex m_mutex;
    ConditionVariable m_changed;
    std::deque<Bytes> m_chunks;
    size_t m_readOffset = 0; ///< In the first chunk.
    bool m_stop = false;
    bool m_released = true;
    unsigned m_releases = 0; ///< So that a read that waited across a release and a `Create` still ends.
    uint64_t m_position = 0; ///< Belongs to the reading thread.
};

} // namespace omvi
