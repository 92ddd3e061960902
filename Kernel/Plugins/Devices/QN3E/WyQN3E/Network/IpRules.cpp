#include "Network/IpRules.h"

#include "Platform/Socket.h"
#include "Platform/Text.h"

#include <winsock2.h>

namespace omvi
{
namespace
{

constexpr char kFactoryGateway[] = "192.168.15.1";
constexpr uint32_t kLastOctet = 0xFF;
constexpr uint32_t kLastTwoOctets = 0xFFFF;
constexpr uint32_t kLastThreeOctets = 0xFFFFFF;

struct AddressClass
{
    uint32_t lowestFirstOctet;
    uint32_t highestFirstOctet;
    uint32_t hostBits;
};

constexpr AddressClass kClassA{1, 126, kLastThreeOctets};
constexpr AddressClass kClassB{128, 191, kLastTwoOctets};
constexpr AddressClass kClassC{192, 223, kLastOctet};

/// 0 for what is no address.
uint32_t Bits(const std::string& text)
{
    return ParseIPAddress(text).value_or(0);
}

uint32_t FirstOctet(const std::string& address)
{
    return Bits(address) >> 24;
}

bool IsOfClass(const std::string& address, const AddressClass& addressClass)
{
    const uint32_t first = FirstOctet(address);
    return first >= addressClass.lowestFirstOctet && first <= addressClass.highestFirstOctet;
}

bool HasAllBits(const std::string& text, uint32_t bits)
{
    return (Bits(text) & bits) == bits;
}

bool IsHostOfClass(const std::string& address, const AddressClass& addressClass)
{
    return IsOfClass(address, addressClass) && (Bits(address) & addressClass.hostBits) != 0 &&
           !HasAllBits(address, addressClass.hostBits);
}

} // namespace

std::optional<uint32_t> ParseIPAddress(const std::string& text)
{
    if (text == "255.255.255.255") // The system's parser takes this one for its mark of failure.
        return INADDR_BROADCAST;
    const uint32_t address = ntohl(inet_addr(text.c_str()));
    if (address == INADDR_NONE || address == INADDR_ANY)
        return std::nullopt;
    return address;
}

std::string AddressToText(uint32_t address)
{
    return Format("%u.%u.%u.%u", address >> 24, address >> 16 & kLastOctet, address >> 8 & kLastOctet,
                  address & kLastOctet);
}

bool IsValidIPAddress(const std::string& text)
{
    return ParseIPAddress(text).has_value();
}

bool IsClassAAddress(const std::string& address)
{
    return IsOfClass(address, kClassA);
}

bool IsClassBAddress(const std::string& address)
{
    return IsOfClass(address, kClassB);
}

bool IsClassCAddress(const std::string& address)
{
    return IsOfClass(address, kClassC);
}

bool IsValidClassAHost(const std::string& address)
{
    return IsHostOfClass(address, kClassA);
}

bool IsValidClassBHost(const std::string& address)
{
    return IsHostOfClass(address, kClassB);
}

bool IsValidClassCHost(const std::string& address)
{
    return IsHostOfClass(address, kClassC);
}

bool HasLastThreeOctets255(const std::string& text)
{
    return HasAllBits(text, kLastThreeOctets);
}

bool HasLastTwoOctets255(const std::string& text)
{
    return HasAllBits(text, kLastTwoOctets);
}

std::string ClassDefaultSubnetMask(const std::string& address)
{
    for (const AddressClass& addressClass : {kClassA, kClassB, kClassC})
        if (IsOfClass(address, addressClass))
            return AddressToText(~addressClass.hostBits);
    return {};
}

std::string DefaultGateway(const std::string& address, const std::string& mask)
{
    if (!IsValidIPAddress(address) || !IsValidIPAddress(mask))
        return kFactoryGateway;
    return AddressToText((Bits(address) & Bits(mask) & ~kLastOctet) | 1);
}

bool MaskMatchesAddressClass(const std::string& address, const std::string& mask)
{
    if (FirstOctet(address) > kClassC.highestFirstOctet)
        return true;
    return IsValidIPAddress(mask) && Bits(mask) == Bits(ClassDefaultSubnetMask(address));
}

bool IsSameSegment(const std::string& a, const std::string& b, const std::string& mask)
{
    return IsValidIPAddress(a) && IsValidIPAddress(b) && IsValidIPAddress(mask) &&
           (Bits(a) & Bits(mask)) == (Bits(b) & Bits(mask));
}

bool IsLoopbackAddress(const std::string& text)
{
    return Bits(text) == INADDR_LOOPBACK;
}

std::vector<std::string> GetLocalIPAddresses()
{
    StartWinsock();
    char name[100]{};
    const hostent* host = gethostname(name, sizeof name) == 0 ? gethostbyname(name) : nullptr;
    std::vector<std::string> addresses;
    for (size_t i = 0; host && host->h_addrtype == AF_INET && host->h_addr_list[i]; ++i)
        addresses.push_back(inet_ntoa(*reinterpret_cast<const in_addr*>(host->h_addr_list[i])));
    return addresses;
}

} // namespace omvi
