#include "Registry/DnssdLibrary.h"

namespace omvi
{
namespace
{

constexpr uint32_t kNoFlags = 0;
constexpr uint32_t kAllInterfaces = 0;

} // namespace

CDnssdLibrary::CDnssdLibrary() : m_library{Library::Load("dnssd.dll")}
{
    m_library.Bind(m_browse, "DNSServiceBrowse");
    m_library.Bind(m_resolve, "DNSServiceResolve");
    m_library.Bind(m_processResult, "DNSServiceProcessResult");
    m_library.Bind(m_refSockFD, "DNSServiceRefSockFD");
    m_library.Bind(m_refDeallocate, "DNSServiceRefDeallocate");
    m_library.Bind(m_txtValue, "TXTRecordGetValuePtr");
}

CDnssdLibrary::Error CDnssdLibrary::Browse(Operation& operation, const std::string& type, BrowseReply reply,
                                           void* context) const
{
    return m_browse ? m_browse(&operation, kNoFlags, kAllInterfaces, type.c_str(), nullptr, reply, context)
                    : kUnknownError;
}

CDnssdLibrary::Error CDnssdLibrary::Resolve(Operation& operation, uint32_t interfaceIndex, const char* name,
                                            const char* type, const char* domain, ResolveReply reply,
                                            void* context) const
{
    return m_resolve ? m_resolve(&operation, kNoFlags, interfaceIndex, name, type, domain, reply, context)
                     : kUnknownError;
}

CDnssdLibrary::Error CDnssdLibrary::ProcessResult(Operation operation) const
{
    return m_processResult ? m_processResult(operation) : kUnknownError;
}

int CDnssdLibrary::RefSockFD(Operation operation) const
{
    return m_refSockFD ? m_refSockFD(operation) : kNoSocket;
}

void CDnssdLibrary::RefDeallocate(Operation operation) const
{
    if (m_refDeallocate)
        m_refDeallocate(operation);
}

std::string CDnssdLibrary::TxtValue(std::span<const unsigned char> txt, const char* key) const
{
    uint8_t length = 0;
    const void* value = m_txtValue ? m_txtValue(static_cast<uint16_t>(txt.size()), txt.data(), key, &length) : nullptr;
    return value ? std::string(static_cast<const char*>(value), length) : "";
}

} // namespace omvi
