#include "LogonSequence.h"

#include <map>
#include <vector>

namespace omvi::ftp
{

std::span<const LogonStep> LogonSequence(FirewallType type)
{
    using enum LogonCommand;
    constexpr int kOn = kLoggedOn;
    constexpr int kFail = kLogonFailed;
    // clang-format off
    static const std::map<FirewallType, std::vector<LogonStep>> kSequences = {
        {FirewallType::None,
            {{User, kOn, 1}, {Password, kOn, 2}, {Account, kOn, kFail}}},
        {FirewallType::SiteAfterLogon,
            {{FirewallUser, 2, 1}, {FirewallPassword, 2, kFail}, {Site, kFail, 3},
             {User, kOn, 4}, {Password, kOn, 5}, {Account, kOn, kFail}}},
        {FirewallType::UserAtHostAfterLogon,
            {{FirewallUser, 2, 1}, {FirewallPassword, 2, kFail},
             {UserAtHost, kOn, 3}, {Password, kOn, 4}, {Account, kOn, kFail}}},
        {FirewallType::Open,
            {{Open, 1, 1}, {User, kOn, 2}, {Password, kOn, 3}, {Account, kOn, kFail}}},
        {FirewallType::Transparent,
            {{FirewallUser, 2, 1}, {FirewallPassword, 2, kFail},
             {User, kOn, 3}, {Password, kOn, 4}, {Account, kOn, kFail}}},
        {FirewallType::UserAtHost,
            {{UserAtHost, kOn, 1}, {Password, kOn, 2}, {Account, kOn, kFail}}},
        {FirewallType::FirewallUserAtHost,
            {{FirewallUserAtHost, 2, 1}, {FirewallPassword, 2, kFail},
             {User, kOn, 3}, {Password, kOn, 4}, {Account, kOn, kFail}}},
        {FirewallType::UserAtHostAndFirewallUser,
            {{UserAtHostAndFirewallUser, kFail, 1}, {Password, kOn, 2}, {Account, kOn, kFail}}},
        {FirewallType::UserAtFirewallUserAtHost,
            {{UserAtFirewallUserAtHost, kOn, 1}, {BothPasswords, kOn, 2}, {Account, kOn, kFail}}},
    };
    // clang-format on
    return kSequences.at(type);
}

std::string CommandText(LogonCommand command, const CFtpLogon& logon)
{
    using enum LogonCommand;
    const std::string host = logon.port == kControlPort ? logon.host : logon.host + ":" + std::to_string(logon.port);
    const std::map<LogonCommand, std::string> texts = {
        {User, "USER " + logon.user},
        {Password, "PASS " + logon.password},
        {Account, "ACCT " + logon.account},
        {FirewallUser, "USER " + logon.firewallUser},
        {FirewallPassword, "PASS " + logon.firewallPassword},
        {Site, "SITE " + host},
        {UserAtHost, "USER " + logon.user + "@" + host},
        {Open, "OPEN " + host},
        {FirewallUserAtHost, "USER " + logon.firewallUser + "@" + host},
        {UserAtHostAndFirewallUser, "USER " + logon.user + "@" + host + " " + logon.firewallUser},
        {UserAtFirewallUserAtHost, "USER " + logon.user + "@" + logon.firewallUser + "@" + host},
        {BothPasswords, "PASS " + logon.password + "@" + logon.firewallPassword},
    };
    return texts.at(command);
}

} // namespace omvi::ftp
