#include "Stream.h"
#include "Codec/Logging.h"

#include "QmNetException.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace omvi
{

void CQmNetStream::BasicWrite(ByteView bytes)
{
    LoggingExceptions("CQmNetStream::BasicWrite", [&] {
        try
        {
            Bytes chunk = ToBytes(bytes);
            const std::lock_guard lock{m_mutex};
            m_chunks.push_back(std::move(chunk));
        }
        catch (const std::bad_alloc&)
        {
            ThrowQmNetException("Error in HeapAlloc", kNetOutOfMemory, ERROR_NOT_ENOUGH_MEMORY);
        }
    });
    m_changed.notify_all();
}

std::optional<size_t> CQmNetStream::BasicRead(Bytes& destination, uint64_t wanted)
{
    std::unique_lock lock{m_mutex};
    const unsigned releases = m_releases;
    const auto released = [&] { return m_released || m_releases != releases; };
    m_changed.wait(lock, [&] { return m_stop || released() || !m_chunks.empty(); });
    if (std::exchange(m_stop, false) || released())
        return {};

    const ByteView unread = ByteView{m_chunks.front()}.subspan(m_readOffset);
    const ByteView taken = unread.first(static_cast<size_t>(std::min<uint64_t>(unread.size(), wanted)));
    destination.insert(destination.end(), taken.begin(), taken.end());
    m_readOffset += taken.size();
    if (taken.size() == unread.size())
    {
        m_chunks.pop_front();
        m_readOffset = 0;
    }
    return taken.size();
}

bool CQmNetStream::ReadExact(Bytes& destination, uint64_t size)
{
    while (size > 0)
    {
        const auto got = LoggingExceptions("CQmNetStream::BasicRead", [&] { return BasicRead(destination, size); });
        if (!got)
            return false;
        size -= *got;
        m_position += *got;
    }
    return true;
}

const char* CQmNetStream::TooLongMessage() const
{
    return "CQmNetDataItem::Read: Number of received data exceeds permitted value.";
}

void CQmNetStream::Stop()
{
    const std::lock_guard lock{m_mutex};
    m_stop = true;
    m_changed.notify_all();
}

void CQmNetStream::Create()
{
    const std::lock_guard lock{m_mutex};
    m_released = false;
}

void CQmNetStream::Release()
{
    const std::lock_guard lock{m_mutex};
    m_chunks.clear();
    m_readOffset = 0;
    m_stop = false;
    m_released = true;
    ++m_releases;
    m_changed.notify_all();
}

} // namespace omvi
