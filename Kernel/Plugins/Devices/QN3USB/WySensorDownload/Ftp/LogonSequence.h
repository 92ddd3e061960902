#pragma once

#include "FtpLogon.h"

#include <span>

namespace omvi::ftp
{

enum class LogonCommand
{
    User,
    Password,
    Account,
    FirewallUser,
    FirewallPassword,
    Site,
    UserAtHost,
    Open,
    FirewallUserAtHost,
    UserAtHostAndFirewallUser,
    UserAtFirewallUserAtHost,
    BothPasswords,
};

/// The two ends of a sequence, in place of the index of a step.
inline constexpr int kLoggedOn = -2;
inline constexpr int kLogonFailed = -1;

/// A command, and the index of the step that follows on each kind of positive reply.
struct LogonStep
{
    LogonCommand command;
    int whenCompleted;
    int whenIntermediate;
};

std::span<const LogonStep> LogonSequence(FirewallType type);

std::string CommandText(LogonCommand command, const CFtpLogon& logon);

} // namespace omvi::ftp
