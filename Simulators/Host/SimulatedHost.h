#pragma once

#include "Simulators/Host/HostState.h"

#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace omvi::host
{

/// Which of the host's pieces are there.
struct Setup
{
    bool application = true;
    bool mainFrame = true;
    bool constancyFrame = true;
    bool optionsStore = true;
    bool textServer = true;
    bool sensorManager = true;
    /// Otherwise a client has to create it.
    bool sensorManagerRuns = false;
};

/// The state as the host's thread and a test share it.
struct SharedState
{
    std::recursive_mutex mutex;
    HostState state;
};

/// Stands in for VANTIRO and the sensor-management program for as long as it lives: real COM servers and windows on a
/// thread of their own, which this and every other process of the workstation find as they would find the real ones.
/// Files in the host's folders outlast it; `ClearHostFolders` removes them.
class SimulatedHost
{
public:
    explicit SimulatedHost(const Setup& setup = {});
    ~SimulatedHost();

    /// Changes or reads the state while no call is being served: `host.With([](HostState& s) { s.patient = {}; })`.
    template <class Action>
    auto With(Action&& action)
    {
        const std::scoped_lock lock{m_shared.mutex};
        return action(m_shared.state);
    }

    /// Writes an option of either form.
    void SetOption(const std::string& name, const std::string& value);
    void Refuse(const std::string& member, Refusal refusal = {});

    std::vector<Image> Images();

    /// The arguments of each call of a member so far.
    std::vector<std::vector<std::string>> Calls(const std::string& member);

    /// Waits until the member has been called `count` times, and returns the arguments of that call.
    std::vector<std::string> WaitForCall(const std::string& member, size_t count = 1);

private:
    void Serve(const Setup& setup, std::promise<DWORD>& started);

    SharedState m_shared;
    std::jthread m_thread;
    DWORD m_threadId = 0;
};

/// Removes the settings, sensor files and data that earlier tests of this workstation left.
void ClearHostFolders();

} // namespace omvi::host
