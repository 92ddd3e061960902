#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace omvi::ctl
{

/// Calibration data travels in rows: the row's number, its data words and an end mark.
inline constexpr size_t kCalibRowData = 512;
inline constexpr size_t kCalibRowLength = kCalibRowData + 2;

/// Moves the data words of all whole rows to the front; the words behind them stay as they are. Stops at the first
/// damaged row and then says what is wrong with it.
std::optional<std::string> RepackCalibRows(std::span<uint16_t> words);

} // namespace omvi::ctl
