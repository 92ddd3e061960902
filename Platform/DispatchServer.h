#pragma once

#include "Platform/ComObject.h"
#include "Platform/Dispatch.h"

#include <tuple>

namespace omvi
{

class DispatchServer;

/// A member function of a `DispatchServer` as automation calls it. Its parameters and result are what `FromVariant`
/// and `ToVariant` take; a parameter that is a non-const reference is passed by reference.
class DispatchHandler
{
public:
    DispatchHandler(std::nullptr_t = nullptr) {}

    template <class Server, class Result, class... Parameters>
    DispatchHandler(Result (Server::*function)(Parameters...)) : m_call{Bind<Server, Result, Parameters...>(function)}
    {
    }

    template <class Server, class Result, class... Parameters>
    DispatchHandler(Result (Server::*function)(Parameters...) const)
        : m_call{Bind<Server, Result, Parameters...>(function)}
    {
    }

    explicit operator bool() const { return bool{m_call}; }

    /// The arguments are in the order of the parameters.
    _variant_t operator()(DispatchServer& server, std::span<const VARIANT> arguments) const
    {
        return m_call(server, arguments);
    }

private:
    template <class Server, class Result, class... Parameters>
    static auto Bind(auto function)
    {
        return [function](DispatchServer& server, std::span<const VARIANT> arguments) {
            if (arguments.size() != sizeof...(Parameters))
                throw ComError{DISP_E_BADPARAMCOUNT};
            return [&]<size_t... i>(std::index_sequence<i...>)
            {
                std::tuple<std::decay_t<Parameters>...> values{FromVariant<std::decay_t<Parameters>>(arguments[i])...};
                _variant_t result;
                if constexpr (std::is_void_v<Result>)
                    (static_cast<Server&>(server).*function)(std::get<i>(values)...);
                else
                    result = ToVariant((static_cast<Server&>(server).*function)(std::get<i>(values)...));
                (WriteBack<Parameters>(arguments[i], std::get<i>(values)), ...);
                return result;
            }
            (std::index_sequence_for<Parameters...>{});
        };
    }

    template <class Parameter>
    static void WriteBack(const VARIANT& argument, const auto& value)
    {
        if constexpr (std::is_same_v<Parameter, std::decay_t<Parameter>&>)
            Store(argument, ToVariant(value));
    }

    static void Store(const VARIANT& reference, _variant_t value);

    std::function<_variant_t(DispatchServer&, std::span<const VARIANT>)> m_call;
};

/// A row of a dispatch table: `{14, "Run", &CPlugin::Run}` or `{1, "Name", &CPlugin::GetName, &CPlugin::SetName}`.
struct DispatchMember
{
    DISPID id;
    const char* name;
    DispatchHandler callOrGet;
    DispatchHandler put = nullptr;
};

/// Serves IDispatch from a table. What a member throws reaches the caller as an automation exception.
class DispatchServer : public ComObject<IDispatch>
{
public:
    /// `dispinterface` is a further id under which it answers, and its entry in this module's type library.
    explicit DispatchServer(const IID& dispinterface = IID_IDispatch) : m_dispinterface{dispinterface} {}

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override;

protected:
    virtual std::span<const DispatchMember> Members() const = 0;

    /// Every call of a member passes through here.
    virtual _variant_t CallMember(const DispatchMember& member, bool isPut, std::span<const VARIANT> arguments);

    void* FindInterface(REFIID id) override;

private:
    IID m_dispinterface;
};

} // namespace omvi
