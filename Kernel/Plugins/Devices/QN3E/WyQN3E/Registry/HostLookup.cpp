#include "Registry/HostLookup.h"

#include "Log.h"

#include "Platform/Text.h"

#include <ws2tcpip.h>

#include <iphlpapi.h>

#include <cstdio>
#include <memory>

namespace omvi
{
namespace
{

std::string AskForMac(in_addr address)
{
    BYTE mac[8]{}; // SendARP wants room for two 32-bit words.
    ULONG length = 6;
    if (SendARP(address.s_addr, INADDR_ANY, mac, &length) != NO_ERROR)
        return {};
    return Format("%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

} // namespace

HostAddress LookUpHost(const char* hostName)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* first = nullptr;
    HostAddress host;
    if (getaddrinfo(hostName, nullptr, &hints, &first) != 0 || !first)
    {
        std::puts("getaddrinfo() failed.");
        return host;
    }

    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list{first, freeaddrinfo};
    for (const addrinfo* entry = first; entry && host.mac.empty(); entry = entry->ai_next)
    {
        const in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr;
        host = {inet_ntoa(address), AskForMac(address)};
        if (host.mac.empty())
            LogWarning("   *** ZeroConf Log: Couldn't SendARP to get the MAC Address for the IP address: %s.",
                       host.address.c_str());
    }
    return host;
}

} // namespace omvi
