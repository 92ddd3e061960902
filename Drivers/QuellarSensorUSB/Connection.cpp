#include "Connection.h"

#include "FirmwareGuards.h"
#include "Requests.h"

#include <thread>

namespace omvi::quellar
{

bool Connection::CanRestart()
{
    return kQuellarRestartGuard.has_value();
}

bool Connection::RequestRestart()
{
    return CanRestart() && Channel().SendCommand(kRestart(kQuellarRestartGuard.value()));
}

void Connection::Reopen()
{
    std::this_thread::sleep_for(std::chrono::seconds{2});
    m_channel.emplace(m_devicePath, m_patience);
}

void Connection::Restart()
{
    RequestRestart();
    Reopen();
}

} // namespace omvi::quellar
