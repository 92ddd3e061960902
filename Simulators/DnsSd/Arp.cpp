#include "Arp.h"

#include "Simulators/DnsSd/Script.h"

#include <winsock2.h>

#include <cstring>

namespace omvi::dnssd
{
namespace
{

constexpr ULONG kMacLength = 6;

DWORD WINAPI ScriptedSendArp(ULONG address, ULONG, BYTE* mac, ULONG* length)
{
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

template <class T>
T* InProgram(ULONG_PTR offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<char*>(GetModuleHandleA(nullptr)) + offset);
}

/// Where the program keeps the address of an imported function; null when it does not import it.
ULONG_PTR* ImportSlot(const char* function)
{
    const auto* headers = InProgram<IMAGE_NT_HEADERS>(InProgram<IMAGE_DOS_HEADER>(0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* library = InProgram<IMAGE_IMPORT_DESCRIPTOR>(imports); library->Name; ++library)
    {
        const auto* names = InProgram<ULONG_PTR>(library->OriginalFirstThunk);
        for (size_t i = 0; names[i]; ++i)
            if (!IMAGE_SNAP_BY_ORDINAL(names[i]) &&
                std::strcmp(InProgram<char>(names[i] + sizeof(WORD)), function) == 0)
                return InProgram<ULONG_PTR>(library->FirstThunk) + i;
    }
    return nullptr;
}

} // namespace

void AnswerArpRequests()
{
    ULONG_PTR* slot = ImportSlot("SendARP");
    if (DWORD protection; slot && VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection))
    {
        *slot = reinterpret_cast<ULONG_PTR>(ScriptedSendArp);
        VirtualProtect(slot, sizeof *slot, protection, &protection);
    }
}

} // namespace omvi::dnssd
