// The DNS-SD client calls that browse and resolve, answered from the script in place of the network.

#include "Arp.h"

#include "Platform/Socket.h"
#include "Platform/Text.h"
#include "Simulators/DnsSd/Script.h"

#include <winsock2.h>

#include <algorithm>
#include <deque>
#include <functional>

namespace omvi::dnssd
{

/// A browse or a resolve. Its socket is readable for as long as a reply waits.
class Operation
{
public:
    Operation()
    {
        StartWinsock();
        m_socket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in self{.sin_family = AF_INET};
        self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        auto* address = reinterpret_cast<sockaddr*>(&self);
        int size = sizeof self;
        bind(m_socket, address, size);
        getsockname(m_socket, address, &size);
        connect(m_socket, address, size);
    }
    Operation(const Operation&) = delete;
    ~Operation() { closesocket(m_socket); }

    int Descriptor() const { return static_cast<int>(m_socket); }

    void Queue(std::function<void()> reply)
    {
        m_replies.push_back(std::move(reply));
        send(m_socket, "!", 1, 0);
    }

    /// Blocks while no reply waits, as the real library does.
    bool DeliverNext()
    {
        char token;
        if (recv(m_socket, &token, 1, 0) != 1)
            return false;
        const std::function<void()> reply = std::move(m_replies.front());
        m_replies.pop_front();
        reply();
        return true;
    }

private:
    SOCKET m_socket;
    std::deque<std::function<void()>> m_replies;
};

namespace
{

constexpr int32_t kNoError = 0;
constexpr int32_t kUnknownError = -65537;
constexpr uint32_t kFlagAdd = 0x2;
constexpr uint32_t kInterface = 1;
constexpr uint16_t kServicePort = 12837;

/// Each entry after a byte with its length.
std::string TxtRecord(const Announcement& announcement)
{
    std::string record;
    for (const std::string& entry : announcement.txt)
        record += static_cast<char>(entry.size()) + entry;
    return record;
}

} // namespace

using BrowseReply = void(WINAPI*)(Operation*, uint32_t, uint32_t, int32_t, const char*, const char*, const char*,
                                  void*);
using ResolveReply = void(WINAPI*)(Operation*, uint32_t, uint32_t, int32_t, const char*, const char*, uint16_t,
                                   uint16_t, const char*, void*);

extern "C" int32_t WINAPI DNSServiceBrowse(Operation** result, uint32_t, uint32_t, const char* type, const char*,
                                           BrowseReply reply, void* context)
{
    AnswerArpRequests();
    Operation* operation = *result = new Operation;
    for (const Announcement& service : GetAnnouncements())
        if (service.type == type)
            operation->Queue([=] {
                reply(operation, service.kind == Announcement::kRemoved ? 0 : kFlagAdd, kInterface, kNoError,
                      service.name.c_str(), (service.type + '.').c_str(), "local.", context);
            });
    return kNoError;
}

extern "C" int32_t WINAPI DNSServiceResolve(Operation** result, uint32_t, uint32_t, const char* name, const char* type,
                                            const char* domain, ResolveReply reply, void* context)
{
    Operation* operation = *result = new Operation;
    const std::vector<Announcement> services = GetAnnouncements();
    const auto service = std::ranges::find(services, name, &Announcement::name);
    if (service != services.end() && service->kind == Announcement::kAdded)
        operation->Queue(
            [=, fullName = service->name + '.' + type + domain, host = service->host, txt = TxtRecord(*service)] {
                reply(operation, 0, kInterface, kNoError, fullName.c_str(), host.c_str(), htons(kServicePort),
                      static_cast<uint16_t>(txt.size()), txt.data(), context);
            });
    return kNoError;
}

extern "C" int WINAPI DNSServiceRefSockFD(Operation* operation)
{
    return operation->Descriptor();
}

extern "C" int32_t WINAPI DNSServiceProcessResult(Operation* operation)
{
    return operation->DeliverNext() ? kNoError : kUnknownError;
}

extern "C" void WINAPI DNSServiceRefDeallocate(Operation* operation)
{
    delete operation;
}

extern "C" const void* WINAPI TXTRecordGetValuePtr(uint16_t length, const char* record, const char* key,
                                                   uint8_t* valueLength)
{
    const std::string prefix = std::string{key} + '=';
    for (std::string_view rest{record, length}; !rest.empty();)
    {
        const std::string_view entry = rest.substr(1, static_cast<uint8_t>(rest[0]));
        rest.remove_prefix(1 + entry.size());
        if (!EqualsIgnoreCase(entry.substr(0, prefix.size()), prefix))
            continue;
        *valueLength = static_cast<uint8_t>(entry.size() - prefix.size());
        return entry.data() + prefix.size();
    }
    return nullptr;
}

} // namespace omvi::dnssd
