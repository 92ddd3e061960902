#pragma once

#include "Platform/Variant.h"

#include <optional>
#include <string>

// Values in the forms that they have in a document, which are the same in every locale.

namespace omvi
{

struct TypedText
{
    const char* dataType;
    std::string text;
};

/// Throws for a value that has no text.
TypedText ToTypedText(const _variant_t& value);

/// Turns a text into `VT_BOOL`, `VT_I4`, `VT_UI4`, `VT_R4` or `VT_BSTR`. False when it has no such form.
bool ChangeType(_variant_t& value, VARTYPE type);

/// "2024-03-07" or "2024-03-07T14:05:09", whatever follows.
std::optional<DATE> ParseXmlDate(const std::string& text);

/// Nothing for a type, or a flag's text, that does not convert.
std::optional<long> VariantToLong(const _variant_t& value);
std::optional<BOOL> VariantToBool(const _variant_t& value);

/// How the readers of numbers and flags hand out their result.
template <class T>
bool StoreOrZero(const std::optional<T>& result, T& output)
{
    output = result.value_or(0);
    return result.has_value();
}

} // namespace omvi
