#include "Platform/ConnectionPoint.h"

#include "Platform/ClassFactory.h"

#include <olectl.h>

#include <algorithm>

namespace omvi
{
namespace
{

using Connection = std::pair<DWORD, Dispatch>;

void HandOut(const ComPtr<IConnectionPoint>& point, IConnectionPoint*& out)
{
    point.CopyTo(&out);
}

void HandOut(Connection connection, CONNECTDATA& out)
{
    out = {connection.second.Release(), connection.first};
}

/// Enumerates a snapshot.
template <class Interface, class Item, class Out>
class Enumerator : public ComObject<Interface>
{
public:
    explicit Enumerator(std::vector<Item> items, size_t next = 0) : m_items{std::move(items)}, m_next{next} {}

    STDMETHODIMP Next(ULONG count, Out* out, ULONG* fetched) override
    {
        if (!out || (!fetched && count != 1))
            return E_POINTER;
        ULONG done = 0;
        for (; done < count && m_next < m_items.size(); ++done)
            HandOut(m_items[m_next++], out[done]);
        if (fetched)
            *fetched = done;
        return done == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) override
    {
        const size_t skipped = std::min<size_t>(count, m_items.size() - m_next);
        m_next += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override
    {
        m_next = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(Interface** copy) override
    {
        return ComBoundary([&] { return Create(copy, m_items, m_next); });
    }

    static HRESULT Create(Interface** result, std::vector<Item> items, size_t next = 0)
    {
        if (!result)
            return E_POINTER;
        *result = MakeComObject<Enumerator>(std::move(items), next).Detach();
        return S_OK;
    }

private:
    ServerLock m_lock;
    std::vector<Item> m_items;
    size_t m_next;
};

class ConnectionPoint : public ComObject<IConnectionPoint>
{
public:
    ConnectionPoint(IConnectionPointContainer* container, EventSource& source)
        : m_container{container}, m_source{source}
    {
    }

    STDMETHODIMP GetConnectionInterface(IID* events) override
    {
        if (!events)
            return E_POINTER;
        *events = m_source.Interface();
        return S_OK;
    }

    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override
    {
        return container ? m_container.CopyTo(container) : E_POINTER;
    }

    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override
    {
        return ComBoundary([&] { return m_source.Advise(sink, cookie); });
    }

    STDMETHODIMP Unadvise(DWORD cookie) override { return m_source.Unadvise(cookie); }

    STDMETHODIMP EnumConnections(IEnumConnections** connections) override
    {
        return ComBoundary([&] {
            const auto sinks = m_source.Sinks();
            return Enumerator<IEnumConnections, Connection, CONNECTDATA>::Create(connections,
                                                                                 {sinks.begin(), sinks.end()});
        });
    }

private:
    ComPtr<IConnectionPointContainer> m_container;
    EventSource& m_source;
};

} // namespace

HRESULT EventSource::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    ComPtr<IDispatch> events;
    if (FAILED(sink->QueryInterface(m_events, reinterpret_cast<void**>(events.GetAddressOf()))))
        return CONNECT_E_CANNOTCONNECT;
    const std::lock_guard lock{m_mutex};
    m_sinks.emplace(++m_lastCookie, Dispatch{events.Get()});
    *cookie = m_lastCookie;
    return S_OK;
}

HRESULT EventSource::Unadvise(DWORD cookie)
{
    std::unique_lock lock{m_mutex};
    const auto connection = m_sinks.extract(cookie);
    // Releasing the sink runs the client's code.
    lock.unlock();
    return connection ? S_OK : CONNECT_E_NOCONNECTION;
}

std::map<DWORD, Dispatch> EventSource::Sinks() const
{
    const std::lock_guard lock{m_mutex};
    return m_sinks;
}

STDMETHODIMP ConnectionPoints::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    return ComBoundary([&] {
        std::vector<ComPtr<IConnectionPoint>> all;
        for (EventSource* source : EventSources())
            all.emplace_back(MakeComObject<ConnectionPoint>(this, *source).Get());
        return Enumerator<IEnumConnectionPoints, ComPtr<IConnectionPoint>, IConnectionPoint*>::Create(points, all);
    });
}

STDMETHODIMP ConnectionPoints::FindConnectionPoint(REFIID events, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    return ComBoundary([&] {
        for (EventSource* source : EventSources())
            if (source->Interface() == events)
                *point = MakeComObject<ConnectionPoint>(this, *source).Detach();
        return *point ? S_OK : CONNECT_E_NOCONNECTION;
    });
}

} // namespace omvi
