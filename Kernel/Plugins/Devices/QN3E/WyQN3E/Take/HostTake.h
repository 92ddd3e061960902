#pragma once

#include "Common/Host/Vantiro.h"

namespace omvi
{

/// VANTIRO's side of a take into its exam. However the take ends, VANTIRO hears the outcome exactly once and gets its
/// status text back.
class HostTake
{
public:
    explicit HostTake(CVantiroAppDriver host) : m_host{std::move(host)} {}
    HostTake(const HostTake&) = delete;
    ~HostTake();

    /// Shows the plug-in's name in VANTIRO's status line.
    void ShowRunning() const;
    void NotifyImages(const Dispatch& firstWindow);

private:
    CVantiroAppDriver m_host;
    bool m_notified = false;
};

} // namespace omvi
