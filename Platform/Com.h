#pragma once

#include <stdexcept>
#include <string>

#include <windows.h>
#include <ole2.h>
#include <comdef.h>
#include <wrl/client.h>

namespace omvi
{

using Microsoft::WRL::ComPtr;

/// A failed COM call. `what` is the server's description where it gave one, else the system's text for the code.
class ComError : public std::runtime_error
{
public:
    explicit ComError(HRESULT code, const std::string& description = {});

    HRESULT Code() const { return m_code; }

private:
    HRESULT m_code;
};

/// Throws `ComError` for a failure and passes a success code on.
HRESULT Check(HRESULT result);

/// Inside a catch block: what was caught, whatever its type, as a `ComError`.
ComError CaughtError();

/// Runs the body of a COM method or an export, and turns what it throws into a failure code.
template <class Body>
HRESULT ComBoundary(Body&& body) noexcept
try
{
    return body();
}
catch (...)
{
    return CaughtError().Code();
}

/// The same for a method that only computes its out value.
template <class Value, class Compute>
HRESULT ReturnValue(Value* out, Compute&& compute) noexcept
{
    if (!out)
        return E_POINTER;
    return ComBoundary([&] {
        *out = compute();
        return S_OK;
    });
}

/// Keeps this thread in a COM apartment. A thread that already is in one of either kind stays in that.
class ComApartment
{
public:
    explicit ComApartment(COINIT kind = COINIT_APARTMENTTHREADED) : m_entered{SUCCEEDED(CoInitializeEx(nullptr, kind))}
    {
    }
    ComApartment(const ComApartment&) = delete;

    ~ComApartment()
    {
        if (m_entered)
            CoUninitialize();
    }

private:
    bool m_entered;
};

/// Throws `ComError`, as the next two do.
CLSID ClassIdOf(const std::string& progId);

template <class Interface>
ComPtr<Interface> CreateInstance(const CLSID& classId, DWORD context = CLSCTX_ALL)
{
    ComPtr<Interface> object;
    Check(CoCreateInstance(classId, nullptr, context, IID_PPV_ARGS(object.GetAddressOf())));
    return object;
}

template <class Interface>
ComPtr<Interface> Query(IUnknown* object)
{
    ComPtr<Interface> result;
    Check(object ? object->QueryInterface(IID_PPV_ARGS(result.GetAddressOf())) : E_POINTER);
    return result;
}

/// In the registry's form, with braces.
std::string GuidText(const GUID& guid);

} // namespace omvi
