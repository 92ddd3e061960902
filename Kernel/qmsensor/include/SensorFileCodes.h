#pragma once

#include <cstdint>

namespace omvi
{

namespace SensorFlag
{
inline constexpr uint32_t kKindKgf = 0x1; ///< exactly one of the two kinds must be given
inline constexpr uint32_t kKindKbf = 0x2;
inline constexpr uint32_t kAnyIdentity = 0x10;  ///< read, update: do not compare `Identity`
inline constexpr uint32_t kAnyName = 0x20;      ///< read, update: do not compare `SensorName`
inline constexpr uint32_t kOverwrite = 0x40;    ///< create: replace an existing file
inline constexpr uint32_t kSetName = 0x100;     ///< update: take `SensorName` from the record
inline constexpr uint32_t kSetIdentity = 0x200; ///< update: take `Identity` from the record
inline constexpr uint32_t kData = 0x400;        ///< without it, create writes zeros
inline constexpr uint32_t kItem1 = 0x1000;
inline constexpr uint32_t kItem2 = 0x2000;
inline constexpr uint32_t kTextItem = 0x4000;
inline constexpr uint32_t kBlobItem = 0x8000;
inline constexpr uint32_t kItem5 = 0x10000;
inline constexpr uint32_t kAllItems = kItem1 | kItem2 | kTextItem | kBlobItem | kItem5;
} // namespace SensorFlag

namespace SensorError
{
inline constexpr uint16_t kNone = 0;
inline constexpr uint16_t kBadArgument = 1;
inline constexpr uint16_t kOpenFailed = 2;
inline constexpr uint16_t kFileExists = 3;
inline constexpr uint16_t kSeekFailed = 4;
inline constexpr uint16_t kReadFailed = 5; ///< also a wrong magic, and a selected item that the file lacks
inline constexpr uint16_t kWriteFailed = 6;
inline constexpr uint16_t kOutOfMemory = 7;
inline constexpr uint16_t kNameDiffers = 8;
inline constexpr uint16_t kIdentityDiffers = 9;
} // namespace SensorError

} // namespace omvi
