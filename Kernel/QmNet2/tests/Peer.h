#pragma once

#include "Platform/Socket.h"
#include "QmNetThreadCaller.h"
#include "Tests/Support/Waiting.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace omvi
{

/// Carries values from the library's threads to the test.
template <class T>
class Mailbox
{
public:
    void Put(T value)
    {
        const std::lock_guard lock{m_mutex};
        m_values.push_back(std::move(value));
        m_changed.notify_all();
    }

    T Take()
    {
        std::unique_lock lock{m_mutex};
        if (!m_changed.wait_for(lock, kPatience, [this] { return !m_values.empty(); }))
            throw std::runtime_error{"nothing came"};
        T value = std::move(m_values.front());
        m_values.pop_front();
        return value;
    }

    bool IsEmpty()
    {
        const std::lock_guard lock{m_mutex};
        return m_values.empty();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<T> m_values;
};

struct ThreadFailure
{
    ParamInfo thread;
    CQmNetException exception;
};

inline Mailbox<ThreadFailure> g_failures;

inline void RecordFailure(const ParamInfo& thread, const CQmNetException& exception)
{
    g_failures.Put({thread, exception});
}

inline constexpr char kLoopback[] = "127.0.0.1";

inline Socket Listener()
{
    Socket listener = Socket::Tcp();
    listener.Bind({kLoopback});
    listener.Listen();
    return listener;
}

inline Bytes ReceiveExactly(Socket& socket, size_t size)
{
    Bytes bytes(size);
    for (size_t filled = 0, got; filled < size; filled += got)
        if ((got = socket.Receive(std::span{bytes}.subspan(filled), kPatience)) == 0)
            throw std::runtime_error{"the session has closed"};
    return bytes;
}

} // namespace omvi
