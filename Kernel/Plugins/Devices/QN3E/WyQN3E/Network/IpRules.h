#pragma once

// The rules by which typed IPv4 addresses are checked and completed. They go by the address classes A to C.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace omvi
{

/// As an address, mask or gateway: not set, or left to DHCP.
inline constexpr char kNoAddress[] = "0.0.0.0";

/// A device's place in the network, in dotted texts.
struct IpSettings
{
    std::string address;
    std::string mask;
    std::string gateway;

    bool operator==(const IpSettings&) const = default;
};

/// The address with its first octet in the top byte; none for 0.0.0.0 and for what is no address.
std::optional<uint32_t> ParseIPAddress(const std::string& text);
std::string AddressToText(uint32_t address);
bool IsValidIPAddress(const std::string& text);

bool IsClassAAddress(const std::string& address);
bool IsClassBAddress(const std::string& address);
bool IsClassCAddress(const std::string& address);

/// Of that class, and neither its network's own address nor its broadcast address.
bool IsValidClassAHost(const std::string& address);
bool IsValidClassBHost(const std::string& address);
bool IsValidClassCHost(const std::string& address);

bool HasLastThreeOctets255(const std::string& text);
bool HasLastTwoOctets255(const std::string& text);

/// Empty outside the classes A to C.
std::string ClassDefaultSubnetMask(const std::string& address);
/// Host 1 of the network, or the factory network's gateway when that cannot be told.
std::string DefaultGateway(const std::string& address, const std::string& mask);
/// Any mask suits an address above class C.
bool MaskMatchesAddressClass(const std::string& address, const std::string& mask);

bool IsSameSegment(const std::string& a, const std::string& b, const std::string& mask);
bool IsLoopbackAddress(const std::string& text);

/// The addresses of this computer's name; empty when they cannot be had.
std::vector<std::string> GetLocalIPAddresses();

} // namespace omvi
