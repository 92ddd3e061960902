#pragma once

#include <cstdint>

namespace omvi
{

/// Selects the fields of an `FIO_ImageRecord` that are read or updated.
namespace ImagePart
{
inline constexpr uint32_t kDocumentName = 0x1;
inline constexpr uint32_t kTrailerText1 = 0x2;
inline constexpr uint32_t kHostComputer = 0x10;
inline constexpr uint32_t kTrailerText2 = 0x20;
inline constexpr uint32_t kArtist = 0x40;
inline constexpr uint32_t kMake = 0x100;
inline constexpr uint32_t kModel = 0x200;
inline constexpr uint32_t kSoftware = 0x400;
inline constexpr uint32_t kAutoCorr = 0x800; ///< reads the extension text too
inline constexpr uint32_t kHeader = 0x1000;
inline constexpr uint32_t kBits = 0x2000;
inline constexpr uint32_t kTakeType = 0x10000;
inline constexpr uint32_t kDateTime = 0x20000;
inline constexpr uint32_t kResolution = 0x40000;
inline constexpr uint32_t kPageName = 0x100000;
inline constexpr uint32_t kComment = 0x200000;
inline constexpr uint32_t kXRayParam = 0x400000; ///< reads the extension text too
inline constexpr uint32_t kTrailerValue1 = 0x1000000;
inline constexpr uint32_t kTrailerValue2 = 0x2000000;
inline constexpr uint32_t kAll = 0x3773F73;
} // namespace ImagePart

namespace FileIoError
{
inline constexpr uint16_t kNone = 0;
inline constexpr uint16_t kReadFailed = 1; ///< also a sample layout or foreign format that is not supported
inline constexpr uint16_t kWriteFailed = 2;
inline constexpr uint16_t kCreateFailed = 3;
inline constexpr uint16_t kOpenFailed = 4;
inline constexpr uint16_t kSeekFailed = 5;
inline constexpr uint16_t kOutOfMemory = 6;
inline constexpr uint16_t kBadTag = 7;
inline constexpr uint16_t kBadTrailer = 8;
inline constexpr uint16_t kBadArgument = 10; ///< also: QmLTools is needed and missing
inline constexpr uint16_t kBadNextDirectory = 11;
inline constexpr uint16_t kNoMakros = 12;
inline constexpr uint16_t kMakroDeleted = 13;
} // namespace FileIoError

} // namespace omvi
