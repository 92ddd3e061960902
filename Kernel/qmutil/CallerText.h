#pragma once

#include <type_traits>
#include <cstddef>
#include <string_view>

// The pointers that callers hand in.

namespace omvi::util
{

/// A null pointer is the empty text.
inline std::string_view TextOf(const char* text)
{
    return text ? text : "";
}

/// Copies what fits and a NUL, and touches nothing behind that: not every caller's buffer is as large as it says.
inline void StoreText(char* target, std::string_view text, ptrdiff_t size)
{
    if (target && size > 0)
        target[text.copy(target, static_cast<size_t>(size - 1))] = '\0';
}

/// Fills an output that may be null.
template <class T>
void Store(T* output, std::type_identity_t<T> value)
{
    if (output)
        *output = value;
}

} // namespace omvi::util
