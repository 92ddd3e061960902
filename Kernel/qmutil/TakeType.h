#pragma once

#include <string>
#include <string_view>
#include <vector>

// A take type has two characters of region and two of kind: "11XI".

namespace omvi::util
{

/// The INI keys for a take type, the most specific first. None for a text that is too short to be one.
std::vector<std::string> TakeTypeKeys(std::string_view prefix, std::string_view takeType);

enum class ToothNumbering
{
    Fdi,
    Universal
};

/// At most four characters.
std::string DisplayTakeType(std::string_view takeType, ToothNumbering numbering);

} // namespace omvi::util
