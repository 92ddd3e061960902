#pragma once

#include "Platform/Library.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace omvi
{

/// The DNS-SD client library, bound at run time. Without it, or without one of its functions, the call fails.
class CDnssdLibrary
{
public:
    using Operation = struct OpaqueOperation*;
    using Error = int32_t;
    using BrowseReply = void(WINAPI*)(Operation, uint32_t flags, uint32_t interfaceIndex, Error, const char* name,
                                      const char* type, const char* domain, void* context);
    using ResolveReply = void(WINAPI*)(Operation, uint32_t flags, uint32_t interfaceIndex, Error, const char* fullName,
                                       const char* hostTarget, uint16_t networkPort, uint16_t txtLength,
                                       const unsigned char* txt, void* context);

    static constexpr Error kNoError = 0;
    static constexpr Error kUnknownError = -65537;
    static constexpr uint32_t kFlagAdd = 0x2;
    static constexpr int kNoSocket = -1;

    CDnssdLibrary();

    Error Browse(Operation& operation, const std::string& type, BrowseReply reply, void* context) const;
    Error Resolve(Operation& operation, uint32_t interfaceIndex, const char* name, const char* type, const char* domain,
                  ResolveReply reply, void* context) const;
    /// Reads what waits at the operation's socket and calls its reply function on this thread.
    Error ProcessResult(Operation operation) const;
    int RefSockFD(Operation operation) const;
    void RefDeallocate(Operation operation) const;
    /// Empty for a key that is absent or has no value.
    std::string TxtValue(std::span<const unsigned char> txt, const char* key) const;

private:
    Library m_library;
    Error(WINAPI* m_browse)(Operation*, uint32_t, uint32_t, const char*, const char*, BrowseReply, void*) = nullptr;
    Error(WINAPI* m_resolve)(Operation*, uint32_t, uint32_t, const char*, const char*, const char*, ResolveReply,
                             void*) = nullptr;
    Error(WINAPI* m_processResult)(Operation) = nullptr;
    int(WINAPI* m_refSockFD)(Operation) = nullptr;
    void(WINAPI* m_refDeallocate)(Operation) = nullptr;
    const void*(WINAPI* m_txtValue)(uint16_t, const void*, const char*, uint8_t*) = nullptr;
};

} // namespace omvi
