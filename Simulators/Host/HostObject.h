#pragma once

#include "Platform/DispatchServer.h"
#include "Simulators/Host/Servers.h"

namespace omvi::host
{

/// An automation object of the host. Each call is recorded, may be refused, and has the state to itself.
class HostObject : public DispatchServer
{
public:
    HostObject(SharedState& shared, std::string name) : m_shared{shared}, m_name{std::move(name)} {}

protected:
    HostState& State() const { return m_shared.state; }
    SharedState& Shared() const { return m_shared; }

    _variant_t CallMember(const DispatchMember& member, bool isPut, std::span<const VARIANT> arguments) override;

private:
    SharedState& m_shared;
    std::string m_name;
};

template <class Object, class... Arguments>
Dispatch Make(SharedState& shared, Arguments... arguments)
{
    return Dispatch{MakeComObject<Object>(shared, arguments...).Get()};
}

} // namespace omvi::host
