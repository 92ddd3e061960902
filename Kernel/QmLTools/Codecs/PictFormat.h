#pragma once

#include <cstddef>
#include <cstdint>

/// A PICT file is a list of drawing operations. These are the terms that its reader and writer share.
namespace omvi::pict
{

inline constexpr size_t kFileHeaderSize = 512;

inline constexpr uint16_t kClip = 0x0001;
inline constexpr uint16_t kVersion = 0x0011;
inline constexpr uint16_t kBitsRect = 0x0090;
inline constexpr uint16_t kBitsRegion = 0x0091;
inline constexpr uint16_t kPackBitsRect = 0x0098;
inline constexpr uint16_t kPackBitsRegion = 0x0099;
inline constexpr uint16_t kDirectBitsRect = 0x009A;
inline constexpr uint16_t kDirectBitsRegion = 0x009B;
inline constexpr uint16_t kLongComment = 0x00A1;
inline constexpr uint16_t kEnd = 0x00FF;
inline constexpr uint16_t kHeader = 0x0C00;

inline constexpr uint16_t kVersion2 = 0x02FF;

/// Set in the row size of a pixel map, clear in that of a 1-bit map.
inline constexpr uint16_t kPixelMapFlag = 0x8000;
inline constexpr uint16_t kRowSizeMask = 0x7FFF;

inline constexpr uint16_t kPackDefault = 0, kPackNone = 1, kPackDropPadByte = 2, kPackByPlane = 4;

/// Shorter rows are stored as they are.
inline constexpr size_t kShortestPackedRow = 8;

/// The packed size of a longer row takes two bytes.
inline constexpr size_t kLongestShortRow = 250;

} // namespace omvi::pict
