#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace omvi::util
{

/// Tidies a date that is still being typed: "7" becomes "07", "1.3.85" becomes "01.03.1985". The result is never longer
/// than the pattern. Nothing when the text reaches a bad place in the pattern.
std::optional<std::string> TidyDateEntry(std::string_view typed, std::string_view pattern, bool allowZeroDate,
                                         int currentYear);

} // namespace omvi::util
