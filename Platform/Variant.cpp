#include "Platform/Variant.h"

#include "Platform/Encoding.h"
#include "Platform/LocalTime.h"

#include <algorithm>

namespace omvi
{

OleDate OleDate::From(SYSTEMTIME time)
{
    OleDate date;
    if (!SystemTimeToVariantTime(&time, &date.days))
        throw ComError{E_INVALIDARG};
    return date;
}

OleDate OleDate::Now()
{
    return From(LocalNow());
}

SYSTEMTIME OleDate::ToSystemTime() const
{
    SYSTEMTIME time;
    if (!VariantTimeToSystemTime(days, &time))
        throw ComError{E_INVALIDARG};
    return time;
}

_bstr_t ToBstr(std::string_view ansi)
{
    return _bstr_t{ToWide(ansi).c_str()};
}

std::wstring_view BstrView(BSTR text)
{
    return {text, SysStringLen(text)};
}

std::string FromBstr(BSTR text)
{
    return ToAnsi(BstrView(text));
}

_variant_t ToVariant(std::string_view ansi)
{
    return _variant_t{ToWide(ansi).c_str()};
}

_variant_t ToVariant(const char* ansi)
{
    return ToVariant(std::string_view{ansi});
}

_variant_t ToVariant(IDispatch* object)
{
    return _variant_t{object};
}

_variant_t ToVariant(OleDate date)
{
    return _variant_t{date.days, VT_DATE};
}

_variant_t ToVariant(Scode status)
{
    return _variant_t{status.value, VT_ERROR};
}

_variant_t ToVariant(ByteView bytes)
{
    _variant_t value;
    value.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!value.parray)
        throw std::bad_alloc{};
    value.vt = VT_ARRAY | VT_UI1;
    std::ranges::copy(bytes, static_cast<std::byte*>(value.parray->pvData));
    return value;
}

const VARIANT& Dereferenced(const VARIANT& value)
{
    return value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal ? *value.pvarVal : value;
}

_variant_t Coerced(const VARIANT& value, VARTYPE type)
{
    _variant_t result;
    Check(VariantChangeTypeEx(&result, const_cast<VARIANT*>(&value), LOCALE_INVARIANT, 0, type));
    return result;
}

ByteView ArrayBytes(const VARIANT& variant)
{
    const VARIANT& value = Dereferenced(variant);
    const SAFEARRAY* array = !(value.vt & VT_ARRAY) ? nullptr : value.vt & VT_BYREF ? *value.pparray : value.parray;
    if (!array)
        throw ComError{DISP_E_TYPEMISMATCH};
    size_t size = array->cbElements;
    for (const SAFEARRAYBOUND& bound : std::span{+array->rgsabound, array->cDims})
        size *= bound.cElements;
    return {static_cast<const std::byte*>(array->pvData), size};
}

} // namespace omvi
