#pragma once

#include "Simulators/UpdateServer/RealFtpServer.h"
#include "Simulators/UpdateServer/ScriptedFtpServer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

namespace omvi
{

using Commands = std::vector<std::string>;

/// Many blocks long, and with every byte that a text transfer would change.
inline Bytes SampleFile(size_t size = 100'000)
{
    Bytes bytes(size);
    std::ranges::generate(bytes, [random = std::mt19937{}]() mutable { return static_cast<std::byte>(random()); });
    return bytes;
}

/// Without the argument of PORT, which differs each time.
inline Commands CommandsOf(const auto& server)
{
    Commands commands = server.Commands();
    for (std::string& command : commands)
        if (command.starts_with("PORT 127,0,0,1,"))
            command = "PORT";
    return commands;
}

} // namespace omvi
