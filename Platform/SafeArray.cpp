#include "Platform/SafeArray.h"

#include <algorithm>

namespace omvi
{

ArrayView ArrayView::Of(const VARIANT& variant)
{
    const VARIANT& value = Dereferenced(variant);
    const SAFEARRAY* array = !(value.vt & VT_ARRAY) ? nullptr : value.vt & VT_BYREF ? *value.pparray : value.parray;
    if (!array || !array->pvData)
        return {};
    ArrayView view{{}, array->cbElements, {static_cast<std::byte*>(array->pvData), ArrayBytes(value).size()}};
    // The descriptor lists the dimensions backwards.
    for (const SAFEARRAYBOUND& bound : std::span{+array->rgsabound, array->cDims})
        view.sizes.insert(view.sizes.begin(), bound.cElements);
    return view;
}

_variant_t MakeArray(VARTYPE elementType, std::initializer_list<size_t> sizes, ByteView elements)
{
    std::vector<SAFEARRAYBOUND> bounds;
    for (const size_t size : sizes)
        bounds.push_back({static_cast<ULONG>(size), 0});

    _variant_t value;
    value.parray = SafeArrayCreate(elementType, static_cast<UINT>(bounds.size()), bounds.data());
    if (!value.parray)
        throw std::bad_alloc{};
    value.vt = VT_ARRAY | elementType;
    const size_t size = std::min(ArrayBytes(value).size(), elements.size());
    std::ranges::copy(elements.first(size), static_cast<std::byte*>(value.parray->pvData));
    return value;
}

} // namespace omvi
