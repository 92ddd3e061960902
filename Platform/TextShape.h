#pragma once

#include <algorithm>
#include <string_view>

namespace omvi
{

/// A "0" in the shape stands for any digit: "2024-03-09" starts with the shape "0000-00".
constexpr bool StartsWithShape(std::string_view text, std::string_view shape)
{
    return std::ranges::equal(text.substr(0, shape.size()), shape, [](char actual, char wanted) {
        return wanted == '0' ? actual >= '0' && actual <= '9' : actual == wanted;
    });
}

} // namespace omvi
