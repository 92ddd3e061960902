#include "Platform/DispatchServer.h"

#include "Platform/Encoding.h"
#include "Platform/Text.h"
#include "Platform/TypeLibrary.h"

#include <algorithm>

namespace omvi
{
namespace
{

size_t SizeOfValue(VARTYPE type)
{
    switch (type)
    {
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_ERROR:
        return 4;
    case VT_R8:
    case VT_DATE:
        return 8;
    case VT_BSTR:
    case VT_DISPATCH:
        return sizeof(void*);
    default:
        throw ComError{DISP_E_TYPEMISMATCH};
    }
}

bool IsCallersMistake(HRESULT code)
{
    return code == DISP_E_BADPARAMCOUNT || code == DISP_E_TYPEMISMATCH || code == DISP_E_OVERFLOW;
}

} // namespace

void DispatchHandler::Store(const VARIANT& reference, _variant_t value)
{
    if (!(reference.vt & VT_BYREF))
        return;
    // By exchanging, the caller's old value is freed with ours.
    const VARTYPE type = reference.vt & ~VT_BYREF;
    if (type == VT_VARIANT)
        return std::swap<VARIANT>(*reference.pvarVal, value);
    _variant_t typed = Coerced(value, type);
    std::ranges::swap_ranges(std::span{reinterpret_cast<std::byte*>(&typed.llVal), SizeOfValue(type)},
                             std::span{static_cast<std::byte*>(reference.byref), SizeOfValue(type)});
}

STDMETHODIMP DispatchServer::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = m_dispinterface != IID_IDispatch;
    return S_OK;
}

STDMETHODIMP DispatchServer::GetTypeInfo(UINT index, LCID, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0 || m_dispinterface == IID_IDispatch)
        return DISP_E_BADINDEX;
    return ComBoundary([&] { return OwnTypeInfo(m_dispinterface).CopyTo(info); });
}

STDMETHODIMP DispatchServer::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    return ComBoundary([&] {
        std::fill_n(ids, count, DISPID_UNKNOWN);
        for (const DispatchMember& member : Members())
            if (EqualsIgnoreCase(member.name, ToAnsi(names[0])))
                ids[0] = member.id;
        // Further names would be those of parameters.
        return ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    });
}

STDMETHODIMP DispatchServer::Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* parameters, VARIANT* result,
                                    EXCEPINFO* exception, UINT*)
try
{
    if (!parameters)
        return E_INVALIDARG;
    const bool isPut = kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    const std::span<const DispatchMember> members = Members();
    const auto member = std::ranges::find(members, id, &DispatchMember::id);
    if (member == members.end() || !(isPut ? member->put : member->callOrGet))
        return DISP_E_MEMBERNOTFOUND;

    // A member that dispatches messages can see its caller let go of the object.
    const ComPtr<IDispatch> keepAlive{this};
    const std::span reversed{parameters->rgvarg, parameters->cArgs};
    _variant_t value = CallMember(*member, isPut, std::vector<VARIANT>{reversed.rbegin(), reversed.rend()});
    if (result)
        *result = value.Detach();
    return S_OK;
}
catch (...)
{
    const ComError error = CaughtError();
    if (!exception || IsCallersMistake(error.Code()))
        return error.Code();
    *exception = {.bstrDescription = SysAllocString(ToWide(error.what()).c_str()), .scode = error.Code()};
    return DISP_E_EXCEPTION;
}

_variant_t DispatchServer::CallMember(const DispatchMember& member, bool isPut, std::span<const VARIANT> arguments)
{
    return (isPut ? member.put : member.callOrGet)(*this, arguments);
}

void* DispatchServer::FindInterface(REFIID id)
{
    return ComObject::FindInterface(id == m_dispinterface ? IID_IDispatch : id);
}

} // namespace omvi
