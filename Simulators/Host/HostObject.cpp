#include "Simulators/Host/HostObject.h"

namespace omvi::host
{
namespace
{

std::string Describe(const VARIANT& argument)
{
    const VARIANT& value = Dereferenced(argument);
    if (value.vt & VT_ARRAY)
        return "array";
    if ((value.vt & VT_TYPEMASK) == VT_DISPATCH)
        return FromVariant<Dispatch>(value) ? "object" : "none";
    return FromVariant<std::string>(value);
}

} // namespace

_variant_t HostObject::CallMember(const DispatchMember& member, bool isPut, std::span<const VARIANT> arguments)
{
    const std::scoped_lock lock{m_shared.mutex};
    Call& call = State().calls.emplace_back(m_name + "." + member.name);
    for (const VARIANT& argument : arguments)
        call.arguments.push_back(Describe(argument));

    const auto refusal = State().refusals.find(call.member);
    if (refusal == State().refusals.end())
        return DispatchServer::CallMember(member, isPut, arguments);
    if (refusal->second.raised)
        throw ComError{refusal->second.status, call.member + " is refused"};
    return ToVariant(Scode{refusal->second.status});
}

} // namespace omvi::host
