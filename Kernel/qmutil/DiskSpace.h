#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace omvi::util
{

inline constexpr int kKilobyte = 1024;

/// "d:\" for "d:folder", and "\\server\share\" for a path below that.
std::string DiskRoot(std::string_view path);

/// Stops at the largest value, which stands for 4 TB and more.
uint32_t LimitedKilobytes(uint64_t bytes);

} // namespace omvi::util
