#pragma once

#include "Platform/Com.h"

#include <atomic>

namespace omvi
{

/// The id of an interface, or of the one that a partial implementation such as `Dual` names as `Served`.
template <class Base>
const IID& InterfaceIdOf()
{
    if constexpr (requires { typename Base::Served; })
        return __uuidof(typename Base::Served);
    else
        return __uuidof(Base);
}

/// A COM object with the given interfaces. The first is its identity, and its IDispatch where it is a dual one.
template <class First, class... Others>
class ComObject : public First, public Others...
{
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    virtual ~ComObject() = default;

    STDMETHODIMP QueryInterface(REFIID id, void** result) override
    {
        if (!result)
            return E_POINTER;
        *result = FindInterface(id);
        if (!*result)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }

    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual void* FindInterface(REFIID id)
    {
        if (id == IID_IUnknown || id == InterfaceIdOf<First>() ||
            (id == IID_IDispatch && std::is_base_of_v<IDispatch, First>))
            return static_cast<First*>(this);
        void* found = nullptr;
        ((found = id == InterfaceIdOf<Others>() ? static_cast<Others*>(this) : found), ...);
        return found;
    }

private:
    std::atomic<ULONG> m_references = 1;
};

template <class Object, class... Arguments>
ComPtr<Object> MakeComObject(Arguments&&... arguments)
{
    ComPtr<Object> object;
    *object.GetAddressOf() = new Object(std::forward<Arguments>(arguments)...);
    return object;
}

} // namespace omvi
