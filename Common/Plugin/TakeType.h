#pragma once

// A take type is a region, such as the tooth "36" or the test "A1", and a kind, such as "XI".

#include <string>

namespace omvi
{

inline constexpr char kIntraoralKind[] = "XI";
inline constexpr char kNoRegion[] = "  ";

/// Appends blanks up to two characters; a longer text stays as it is.
std::string PadToTwoChars(std::string text);

/// Exactly four characters: a region of another length than 2 becomes blanks, such a kind "??".
std::string MakeClassicTakeType(const std::string& region, const std::string& kind);

/// The name of a test take: its text, and what follows the letter of its region. "Abnahmeprüfung 3" for "A3".
std::string FormatDisplayText(const std::string& text, const std::string& region);

} // namespace omvi
