#pragma once

#include <string>
#include <vector>

namespace omvi::dnssd
{

/// One reply that the stand-in dnssd.dll gives to a browse, and what it knows of that service.
struct Announcement
{
    enum Kind : char
    {
        kAdded = '+',
        kRemoved = '-',
        kAddedButSilent = '?', ///< Its resolve never answers.
    };

    std::string name; ///< UTF-8.
    std::string host = "127.0.0.1";
    /// What an ARP request for `host` gives, in hexadecimal digits; when empty the request fails.
    std::string mac{};
    std::vector<std::string> txt{"Manufacturer=Korvel", "DeviceType=QN3E", "DeviceState=0"};
    Kind kind = kAdded;
    std::string type = "_korvelxray._tcp";
};

/// Every browse that starts in this workstation from now on gets these replies, in this order.
void SetAnnouncements(const std::vector<Announcement>& announcements);
std::vector<Announcement> GetAnnouncements();

} // namespace omvi::dnssd
