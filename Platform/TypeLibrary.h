#pragma once

#include "Platform/Com.h"

namespace omvi
{

/// The type library in this module's resources. Throws `ComError`, as the next ones do.
ComPtr<ITypeLib> OwnTypeLibrary();
ComPtr<ITypeInfo> OwnTypeInfo(const IID& interfaceId);

/// A type library that another module registers.
struct RegisteredTypeLibrary
{
    GUID id;
    WORD majorVersion;
    WORD minorVersion;
};

/// From that library as it is registered; it fails when it is not.
ComPtr<ITypeInfo> RegisteredTypeInfo(const RegisteredTypeLibrary& library, const IID& interfaceId);

/// Gives a dual interface its IDispatch half, from this module's type library:
/// `class CSensor : public ComObject<Dual<ISensor>, Dual<IFirmware>>`. An interface that another module declares and
/// registers is named with that module's library, `Dual<ISensor, &kSensorLibrary>`; the object can then be made only
/// while that library is registered.
template <class Interface, const RegisteredTypeLibrary* kDeclaredIn = nullptr>
class Dual : public Interface
{
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        return !info ? E_POINTER : index != 0 ? DISP_E_BADINDEX : m_typeInfo.CopyTo(info);
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return m_typeInfo->GetIDsOfNames(names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override
    {
        return m_typeInfo->Invoke(static_cast<Interface*>(this), id, kind, parameters, result, exception, badArgument);
    }

    using Served = Interface;

private:
    static ComPtr<ITypeInfo> TypeInfo()
    {
        if constexpr (kDeclaredIn == nullptr)
            return OwnTypeInfo(__uuidof(Interface));
        else
            return RegisteredTypeInfo(*kDeclaredIn, __uuidof(Interface));
    }

    ComPtr<ITypeInfo> m_typeInfo = TypeInfo();
};

} // namespace omvi
