#pragma once

#include "Platform/Variant.h"

#include <optional>
#include <string>

namespace omvi
{

inline constexpr char kIsoDateTime[] = "%Y-%m-%dT%H:%M:%S";
inline constexpr char kIsoDate[] = "%Y-%m-%d";
inline constexpr char kTimeOfDay[] = "%H:%M:%S";

/// Reads "1975-04-03" and "1975-04-03T10:20:30", also with a blank for the T. None for a date that does not exist.
std::optional<OleDate> ParseIsoDateTime(const std::string& text);

/// The same, or else whatever the user's locale can read.
std::optional<OleDate> ParseDateTime(const std::string& text);

/// Knows %Y, %m, %d, %H, %M and %S; unlike strftime also for a patient born before 1900.
std::string FormatDateTime(OleDate date, const char* format);
std::string FormatNow(const char* format);

/// The date without its time, as the user's locale writes it.
std::string LocaleDateText(OleDate date);

} // namespace omvi
