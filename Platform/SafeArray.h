#pragma once

#include "Platform/Variant.h"

namespace omvi
{

/// A caller's array, of whatever element type and bounds. Valid for as long as that array is.
struct ArrayView
{
    /// The number of elements in each dimension, the fastest first. Empty when the variant holds no array.
    std::vector<size_t> sizes;
    size_t elementSize = 0;
    std::span<std::byte> bytes;

    static ArrayView Of(const VARIANT& value);

    template <Scalar T>
    std::span<T> As() const
    {
        return {reinterpret_cast<T*>(bytes.data()), bytes.size() / sizeof(T)};
    }

    template <Scalar T>
    std::vector<T> CopyAs() const
    {
        return {As<T>().begin(), As<T>().end()};
    }
};

/// An array with lower bounds of 0, filled from the start of `elements`. Throws `std::bad_alloc`.
_variant_t MakeArray(VARTYPE elementType, std::initializer_list<size_t> sizes, ByteView elements);

} // namespace omvi
