#pragma once

/// The results of QmLTools.dll.
namespace omvi::ImagingResult
{
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kWriteFailed = 2;
inline constexpr int kOpenFailed = 4;
inline constexpr int kSeekFailed = 5;
inline constexpr int kOutOfMemory = 6; ///< also a JPEG stream that cannot be made or decoded
inline constexpr int kInvalidArgument = 10;
inline constexpr int kUnsupportedFormat = 11;
inline constexpr int kTwainMissing = 20; ///< no source manager, or it does not open
inline constexpr int kTwainNoSource = 21;
inline constexpr int kTwainSourceFailed = 22;
inline constexpr int kTwainTransferFailed = 23;
inline constexpr int kTwainCancelled = 24;
inline constexpr int kClipboardEmpty = 40;
inline constexpr int kNothingToDo = 50; ///< callers count it as success, so no failure gives it
inline constexpr int kUnexpected = 99;
} // namespace omvi::ImagingResult
