#pragma once

#include <optional>
#include <string>
#include <string_view>

// The status text that travels with an image: eight fields between "|".

namespace omvi::util
{

enum class MarkField
{
    Logo,
    Version,
    State,
    Origin,
    CompressionType,
    CompressionFaktor,
    AOState,
    Labeled,
};

/// What a field holds while nothing is known.
inline constexpr std::string_view kUnsetField = ".";

bool IsCompleteMark(std::string_view mark);

/// Adds the last field to a mark from before that existed. Nothing for a text that is no mark at all.
std::optional<std::string> CompleteMark(std::string_view mark);

std::string InitialMark(std::string_view productName, std::string_view shortVersion);

/// Nothing when the mark ends before the field. The last field runs to the mark's end.
std::optional<std::string_view> ReadField(std::string_view mark, MarkField field);

/// The mark must have the field.
std::string WithField(std::string_view mark, MarkField field, std::string_view value);

/// The fields up to the compression factor, joined by blanks.
std::string DisplayMark(std::string_view mark);

} // namespace omvi::util
