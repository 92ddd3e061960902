#pragma once

#include "Platform/Variant.h"

#include <array>
#include <functional>

namespace omvi
{

/// Marks an argument that is passed by reference and that the call may change: `Call(20, ByRef{exam})`.
template <class T>
struct ByRef
{
    T& variable;
};

template <class T>
ByRef(T&) -> ByRef<T>;

/// One argument of a late-bound call, for as long as the call lasts.
class DispatchArgument
{
public:
    template <class T>
    DispatchArgument(const T& value) : m_value{ToVariant(value)}
    {
    }

    template <class T>
    DispatchArgument(ByRef<T> reference)
        : m_value{ToVariant(reference.variable)}, m_writeBack{[reference](const VARIANT& value) {
              reference.variable = FromVariant<T>(value);
          }}
    {
    }

    /// A variant may hold an image, so it is not copied.
    DispatchArgument(ByRef<_variant_t> reference) : m_variant{&reference.variable} {}

    VARIANT View();
    void WriteBack() const;

private:
    _variant_t m_value;
    std::function<void(const VARIANT&)> m_writeBack;
    VARIANT* m_variant = nullptr;
};

/// A call that the server failed by raising an exception of its own. `what` is its description.
class DispatchException : public ComError
{
public:
    DispatchException(HRESULT code, const std::string& description, std::string source)
        : ComError{code, description}, m_source{std::move(source)}
    {
    }

    /// Whom the server names as having raised it; often empty.
    const std::string& Source() const { return m_source; }

private:
    std::string m_source;
};

/// An automation object that is called by dispatch id. Arguments and results are what `ToVariant` and `FromVariant`
/// take; a call that fails throws `ComError`, or `DispatchException` when the server raised one. Typed wrappers derive
/// from it and inherit its constructors.
class Dispatch
{
public:
    Dispatch() = default;
    /// Holds a reference of its own.
    explicit Dispatch(IDispatch* object) : m_object{object} {}

    /// A new object of a class. Throws `ComError`.
    static Dispatch Create(const std::string& progId);

    /// The object that is registered as running for a class; none when there is none.
    static Dispatch Running(const std::string& progId);

    explicit operator bool() const { return m_object.Get() != nullptr; }
    IDispatch* Object() const { return m_object.Get(); }
    [[nodiscard]] IDispatch* Release() { return m_object.Detach(); }

    template <class Result = void, class... Arguments>
    Result Call(DISPID id, const Arguments&... arguments) const
    {
        return Invoke<Result>(id, DISPATCH_METHOD, arguments...);
    }

    template <class Result, class... Indices>
    Result Get(DISPID id, const Indices&... indices) const
    {
        return Invoke<Result>(id, DISPATCH_PROPERTYGET, indices...);
    }

    /// The value comes last, after the indices of an indexed property.
    template <class... Arguments>
    void Put(DISPID id, const Arguments&... arguments) const
    {
        Invoke<void>(id, DISPATCH_PROPERTYPUT, arguments...);
    }

private:
    template <class Result, class... Arguments>
    Result Invoke(DISPID id, WORD kind, const Arguments&... arguments) const
    {
        std::array<DispatchArgument, sizeof...(Arguments)> list{DispatchArgument{arguments}...};
        if constexpr (std::is_void_v<Result>)
            InvokeList(id, kind, list);
        else
            return FromVariant<Result>(InvokeList(id, kind, list));
    }

    _variant_t InvokeList(DISPID id, WORD kind, std::span<DispatchArgument> arguments) const;

    ComPtr<IDispatch> m_object;
};

inline _variant_t ToVariant(const Dispatch& object)
{
    return ToVariant(object.Object());
}

} // namespace omvi
