#include "Arp.h"

#include "Simulators/DnsSd/Script.h"
#include "Tests/Support/Imports.h"

#include <winsock2.h>

#include <iphlpapi.h>

namespace omvi::dnssd
{
namespace
{

constexpr ULONG kMacLength = 6;

DWORD WINAPI ScriptedSendArp(IPAddr address, IPAddr, void* answer, ULONG* length)
{
    auto* const mac = static_cast<BYTE*>(answer);
    for (const Announcement& announcement : GetAnnouncements())
    {
        if (inet_addr(announcement.host.c_str()) != address || announcement.mac.empty())
            continue;
        if (*length < kMacLength)
            return ERROR_BUFFER_OVERFLOW;
        for (ULONG i = 0; i < kMacLength; ++i)
            mac[i] = static_cast<BYTE>(std::stoi(announcement.mac.substr(2 * i, 2), nullptr, 16));
        *length = kMacLength;
        return NO_ERROR;
    }
    return ERROR_BAD_NET_NAME;
}

} // namespace

void AnswerArpRequests()
{
    RedirectImport<decltype(SendARP)>(GetModuleHandleA(nullptr), "SendARP", ScriptedSendArp);
}

} // namespace omvi::dnssd
