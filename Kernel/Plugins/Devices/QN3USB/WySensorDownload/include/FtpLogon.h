#pragma once

#include <string>

namespace omvi::ftp
{

inline constexpr int kControlPort = 21;
inline constexpr char kAnonymousUser[] = "anonymous";

/// How a logon gets through an FTP proxy.
enum class FirewallType
{
    None,
    SiteAfterLogon,
    UserAtHostAfterLogon,
    Open,
    Transparent,
    UserAtHost,
    FirewallUserAtHost,
    UserAtHostAndFirewallUser,
    UserAtFirewallUserAtHost,
};

/// Where and as whom to log on.
struct CFtpLogon
{
    std::string host;
    int port = kControlPort;
    std::string user = kAnonymousUser;
    std::string password;
    std::string account;
    std::string firewallHost;
    std::string firewallUser;
    std::string firewallPassword;
    int firewallPort = kControlPort;
    FirewallType firewallType = FirewallType::None;

    /// Leaves the firewall as it is.
    void SetHost(const std::string& newHost, int newPort, const std::string& newUser, const std::string& newPassword,
                 const std::string& newAccount)
    {
        host = newHost;
        port = newPort;
        user = newUser;
        password = newPassword;
        account = newAccount;
    }
};

} // namespace omvi::ftp
