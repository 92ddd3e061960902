#pragma once

#include "Platform/Mutex.h"
#include "Registry/DnssdLibrary.h"
#include "Registry/ZeroConfDevice.h"

#include <winsock2.h>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

namespace omvi
{

/// Follows, on a thread of its own, which X-ray components announce themselves by DNS-SD. Readers get copies.
class CZeroConfBrowser
{
public:
    ~CZeroConfBrowser() { Stop(); }

    /// Starts anew. False when there is no thread to be had; a missing DNS-SD library just leaves the list empty.
    bool Browse(const std::string& serviceType);
    /// Waits for the thread, however long its current reply takes, and forgets all devices.
    void Stop();

    /// In the order of their announcements.
    std::list<CZeroConfDevice> Devices() const;
    std::optional<CZeroConfDevice> FindDeviceByMAC(const std::string& mac) const;

private:
    using Operation = CDnssdLibrary::Operation;
    using Error = CDnssdLibrary::Error;
    struct Resolution;

    void BrowseThreadProc(const std::string& serviceType);
    void WaitAndProcess(Operation operation, timeval timeout);
    void OnAdded(uint32_t interfaceIndex, const char* name, const char* type, const char* domain);
    void OnRemoved(const char* name);
    /// The state of one of our devices; none for any other service.
    std::optional<std::string> ReadState(std::span<const unsigned char> txt) const;

    static void WINAPI MyBrowseCallback(Operation, uint32_t flags, uint32_t interfaceIndex, Error, const char* name,
                                        const char* type, const char* domain, void* browser);
    static void WINAPI MyResolveCallback(Operation, uint32_t flags, uint32_t interfaceIndex, Error,
                                         const char* fullName, const char* hostTarget, uint16_t networkPort,
                                         uint16_t txtLength, const unsigned char* txt, void* resolution);

    CDnssdLibrary m_library;
    /// Over the list, which only the browse thread changes. Never held while waiting for the library or the network.
    mutable Mutex m_mutex;
    std::list<CZeroConfDevice> m_devices;
    std::atomic<bool> m_running = false;
    std::thread m_thread;
};

} // namespace omvi
