#pragma once

#include "Platform/Bytes.h"
#include "Platform/Com.h"

#include <concepts>

namespace omvi
{

/// An automation date (VT_DATE): days since 30 December 1899, with the time of day as the fraction.
struct OleDate
{
    DATE days = 0;

    static OleDate From(SYSTEMTIME time);
    static OleDate Now();
    /// Throws `ComError` for a value that is no date.
    SYSTEMTIME ToSystemTime() const;
};

/// A status code as automation carries it (VT_ERROR).
struct Scode
{
    SCODE value = S_OK;
};

_bstr_t ToBstr(std::string_view ansi);

/// A null BSTR is the empty text.
std::wstring_view BstrView(BSTR text);
std::string FromBstr(BSTR text);

_variant_t ToVariant(std::string_view ansi);
_variant_t ToVariant(const char* ansi);
_variant_t ToVariant(IDispatch* object);
_variant_t ToVariant(OleDate date);
_variant_t ToVariant(Scode status);
/// A one-dimensional array of bytes.
_variant_t ToVariant(ByteView bytes);

/// VT_BOOL, VT_R8, or by the integer's size VT_UI1, VT_I2 or VT_I4.
template <Scalar T>
_variant_t ToVariant(T value)
{
    if constexpr (std::same_as<T, bool>)
        return _variant_t{value};
    else if constexpr (std::floating_point<T>)
        return _variant_t{static_cast<double>(value)};
    else if constexpr (sizeof(T) == 1)
        return _variant_t{static_cast<BYTE>(value)};
    else if constexpr (sizeof(T) == 2)
        return _variant_t{static_cast<short>(value)};
    else
        return _variant_t{static_cast<long>(value)};
}

template <std::derived_from<VARIANT> T>
_variant_t ToVariant(const T& value)
{
    return _variant_t{static_cast<const VARIANT&>(value)};
}

/// The variant that a VT_BYREF | VT_VARIANT points to; any other variant itself.
const VARIANT& Dereferenced(const VARIANT& value);

/// A copy of the value as another type, with numbers read and written in the same way in every locale. Throws
/// `ComError`, as `FromVariant` does.
_variant_t Coerced(const VARIANT& value, VARTYPE type);

/// The elements of the array in a variant, of whatever type and bounds; valid for as long as the array is.
ByteView ArrayBytes(const VARIANT& value);

/// The inverse of `ToVariant`. An empty or null variant gives the null object.
template <class T>
T FromVariant(const VARIANT& variant)
{
    const VARIANT& value = Dereferenced(variant);
    if constexpr (std::same_as<T, _variant_t>)
        return _variant_t{value};
    else if constexpr (std::same_as<T, std::string>)
        return FromBstr(Coerced(value, VT_BSTR).bstrVal);
    else if constexpr (std::same_as<T, Bytes>)
        return ToBytes(ArrayBytes(value));
    else if constexpr (std::same_as<T, OleDate>)
        return {Coerced(value, VT_DATE).date};
    else if constexpr (std::same_as<T, Scode>)
        return {FromVariant<SCODE>(value)};
    else if constexpr (std::same_as<T, bool>)
        return Coerced(value, VT_BOOL).boolVal != VARIANT_FALSE;
    else if constexpr (std::floating_point<T>)
        return static_cast<T>(Coerced(value, VT_R8).dblVal);
    else if constexpr (Scalar<T>)
        return static_cast<T>(value.vt == VT_ERROR ? value.scode : Coerced(value, VT_I8).llVal);
    else
        return T{value.vt == VT_EMPTY || value.vt == VT_NULL ? nullptr : Coerced(value, VT_DISPATCH).pdispVal};
}

} // namespace omvi
