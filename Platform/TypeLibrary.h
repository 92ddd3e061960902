#pragma once

#include "Platform/Com.h"

namespace omvi
{

/// The type library in this module's resources. Throws `ComError`, as the next one does.
ComPtr<ITypeLib> OwnTypeLibrary();
ComPtr<ITypeInfo> OwnTypeInfo(const IID& interfaceId);

/// Gives a dual interface its IDispatch half, from this module's type library:
/// `class CSensor : public ComObject<Dual<ISensor>, Dual<IFirmware>>`.
template <class Interface>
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
    ComPtr<ITypeInfo> m_typeInfo = OwnTypeInfo(__uuidof(Interface));
};

} // namespace omvi
