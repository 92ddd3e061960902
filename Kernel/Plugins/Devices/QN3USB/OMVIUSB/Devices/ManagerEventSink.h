#pragma once

#include "Drivers.h"

#include <ocidl.h>

namespace omvi::usb
{

/// Passes on the arrivals and removals that the drivers' manager announces, for as long as it lives.
class CManagerEventSink
{
public:
    using Handler = std::function<void(long eventType, const Dispatch& sensor)>;

    /// Throws `ComError`.
    CManagerEventSink(const OmbrikManagerDriver& source, Handler handler);
    CManagerEventSink(const CManagerEventSink&) = delete;
    ~CManagerEventSink() { m_point->Unadvise(m_cookie); }

private:
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

} // namespace omvi::usb
