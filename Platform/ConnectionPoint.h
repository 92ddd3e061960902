#pragma once

#include "Platform/Dispatch.h"
#include "Platform/Mutex.h"

#include <ocidl.h>

#include <map>
#include <memory>
#include <mutex>

namespace omvi
{

/// The sinks that are advised of one event dispinterface. Any thread may fire; the calls are not marshalled.
class EventSource
{
public:
    explicit EventSource(const IID& events) : m_events{events} {}

    const IID& Interface() const { return m_events; }

    /// Calls the sinks that are advised now, oldest first. What they answer makes no difference.
    template <class... Arguments>
    void Fire(DISPID event, const Arguments&... arguments) const
    {
        for (const auto& [cookie, sink] : Sinks())
        {
            ComBoundary([&] {
                sink.Call(event, arguments...);
                return S_OK;
            });
        }
    }

    HRESULT Advise(IUnknown* sink, DWORD* cookie);
    HRESULT Unadvise(DWORD cookie);
    std::map<DWORD, Dispatch> Sinks() const;

private:
    const IID m_events;
    mutable Mutex m_mutex;
    std::map<DWORD, Dispatch> m_sinks;
    DWORD m_lastCookie = 0;
};

/// Gives an object its connection points: `class CSensor : public ComObject<Dual<ISensor>, ConnectionPoints>`.
class ConnectionPoints : public IConnectionPointContainer
{
public:
    using Served = IConnectionPointContainer;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID events, IConnectionPoint** point) override;

protected:
    /// They must last as long as the object.
    virtual std::vector<EventSource*> EventSources() = 0;
};

} // namespace omvi
