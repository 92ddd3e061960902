#pragma once

#include "Simulators/UpdateServer/UpdateServer.h"

#include <vector>

namespace omvi::update
{

/// Debian's pyftpdlib on a free port of `kAddress`, with full rights for `kUser`. It runs for as long as this lives.
class RealFtpServer
{
public:
    explicit RealFtpServer(const Files& files = {});
    RealFtpServer(const RealFtpServer&) = delete;
    ~RealFtpServer();

    uint16_t Port() const { return m_port; }

    /// The folder that it serves.
    std::string Root() const { return m_folder + "root\\"; }

    /// Every command line received so far.
    std::vector<std::string> Commands() const;

private:
    std::string m_folder;
    uint16_t m_port = 0;
};

} // namespace omvi::update
