#include "Registry/ZeroConfBrowser.h"

#include "Log.h"
#include "Registry/HostLookup.h"

#include "Platform/Com.h"
#include "Platform/Encoding.h"
#include "Platform/Socket.h"
#include "Platform/Text.h"
#include "Platform/WaitCursor.h"

#include <algorithm>

namespace omvi
{
namespace
{

constexpr timeval kResolveTimeout{1, 0};
/// The longest that `Stop` waits for an idle browse.
constexpr timeval kBrowseTimeout{0, 200000};

/// Announced texts are UTF-8, and come from anybody. A control character would make config.xml unreadable.
std::string AnnouncedText(const char* utf8)
{
    std::string text = ToAnsi(FromUtf8(utf8));
    std::ranges::replace_if(
        text, [](unsigned char c) { return c < ' '; }, '_');
    return text;
}

/// Nothing may be thrown into the library, or out of the thread.
void Guarded(const auto& action)
try
{
    action();
}
catch (...)
{
    LogError("   *** ZeroConf Log: %s", CaughtError().what());
}

} // namespace

/// What the resolve of one announcement has found.
struct CZeroConfBrowser::Resolution
{
    const CZeroConfBrowser& browser;
    CZeroConfDevice device;
    bool isForeign = false;
};

bool CZeroConfBrowser::Browse(const std::string& serviceType)
try
{
    Stop();
    m_running = true;
    m_thread = std::thread{[this, serviceType] { Guarded([&] { BrowseThreadProc(serviceType); }); }};
    return true;
}
catch (const std::system_error&)
{
    return false;
}

void CZeroConfBrowser::Stop()
{
    if (!m_thread.joinable())
        return;
    const WaitCursor waiting;
    m_running = false;
    m_thread.join();
    m_devices.clear();
}

std::list<CZeroConfDevice> CZeroConfBrowser::Devices() const
{
    const std::scoped_lock lock{m_mutex};
    return m_devices;
}

std::optional<CZeroConfDevice> CZeroConfBrowser::FindDeviceByMAC(const std::string& mac) const
{
    const std::scoped_lock lock{m_mutex};
    for (const CZeroConfDevice& device : m_devices)
        if (!mac.empty() && EqualsIgnoreCase(device.mac, mac))
            return device;
    return std::nullopt;
}

void CZeroConfBrowser::BrowseThreadProc(const std::string& serviceType)
{
    const ComApartment apartment;
    StartWinsock();
    Operation browse = nullptr;
    if (m_library.Browse(browse, serviceType, MyBrowseCallback, this) != CDnssdLibrary::kNoError)
        return;
    while (m_running && m_library.RefSockFD(browse) != CDnssdLibrary::kNoSocket)
        WaitAndProcess(browse, kBrowseTimeout);
    m_library.RefDeallocate(browse);
}

void CZeroConfBrowser::WaitAndProcess(Operation operation, timeval timeout)
{
    const int socket = m_library.RefSockFD(operation);
    if (socket == CDnssdLibrary::kNoSocket)
        return;
    fd_set readable{1, {static_cast<SOCKET>(socket)}};
    const int ready = select(0, &readable, nullptr, nullptr, &timeout);
    if (ready == SOCKET_ERROR || (ready > 0 && m_library.ProcessResult(operation) != CDnssdLibrary::kNoError))
        m_running = false;
}

void WINAPI CZeroConfBrowser::MyBrowseCallback(Operation, uint32_t flags, uint32_t interfaceIndex, Error error,
                                               const char* name, const char* type, const char* domain, void* context)
{
    auto& browser = *static_cast<CZeroConfBrowser*>(context);
    if (error != CDnssdLibrary::kNoError)
        return;
    Guarded([&] {
        if (flags & CDnssdLibrary::kFlagAdd)
            browser.OnAdded(interfaceIndex, name, type, domain);
        else
            browser.OnRemoved(name);
    });
}

void CZeroConfBrowser::OnAdded(uint32_t interfaceIndex, const char* name, const char* type, const char* domain)
{
    Resolution resolution{*this, {}};
    resolution.device.serviceName = AnnouncedText(name);
    resolution.device.type = AnnouncedText(type);
    resolution.device.domain = AnnouncedText(domain);

    // One try: a device that does not answer in time stays unresolved until it announces itself again.
    Operation resolve = nullptr;
    if (m_library.Resolve(resolve, interfaceIndex, name, type, domain, MyResolveCallback, &resolution) ==
        CDnssdLibrary::kNoError)
    {
        WaitAndProcess(resolve, kResolveTimeout);
        m_library.RefDeallocate(resolve);
    }

    const std::scoped_lock lock{m_mutex};
    if (!resolution.isForeign)
        m_devices.push_back(std::move(resolution.device));
}

void CZeroConfBrowser::OnRemoved(const char* name)
{
    const std::string serviceName = AnnouncedText(name);
    const std::scoped_lock lock{m_mutex};
    const auto device = std::ranges::find_if(
        m_devices, [&](const CZeroConfDevice& listed) { return EqualsIgnoreCase(listed.serviceName, serviceName); });
    if (device != m_devices.end())
        m_devices.erase(device);
}

void WINAPI CZeroConfBrowser::MyResolveCallback(Operation, uint32_t, uint32_t interfaceIndex, Error error,
                                                const char* fullName, const char* hostTarget, uint16_t networkPort,
                                                uint16_t txtLength, const unsigned char* txt, void* context)
{
    if (error != CDnssdLibrary::kNoError)
        return;
    Guarded([&] {
        OutputDebugStringA(Format("MyResolveCallback ServiceName='%s'\n", fullName).c_str());
        auto& [browser, device, isForeign] = *static_cast<Resolution*>(context);
        const std::optional<std::string> state = browser.ReadState({txt, txtLength});
        isForeign = !state;
        if (isForeign)
            return;
        const HostAddress host = LookUpHost(hostTarget);
        device.state = *state;
        device.address = host.address;
        device.mac = host.mac;
        device.interfaceIndex = interfaceIndex;
        device.fullName = AnnouncedText(fullName);
        device.hostTarget = AnnouncedText(hostTarget);
        device.port = ntohs(networkPort);
    });
}

std::optional<std::string> CZeroConfBrowser::ReadState(std::span<const unsigned char> txt) const
{
    const std::string state = m_library.TxtValue(txt, "DeviceState");
    if (!EqualsIgnoreCase(m_library.TxtValue(txt, "Manufacturer"), "Korvel") ||
        !EqualsIgnoreCase(m_library.TxtValue(txt, "DeviceType"), "QN3E") || state.empty())
        return std::nullopt;
    return std::string{DeviceStateToText(LeadingInt(state))};
}

} // namespace omvi
