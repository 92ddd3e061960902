#pragma once

#include "Drivers/Common/Calibration/PixelGrid.h"
#include "Drivers/Common/ImageSettings.h"

#include <functional>

// The part of `ReadImage` that both generations share.

namespace omvi
{

inline constexpr auto kFrameReadFailed = static_cast<HRESULT>(0x80040200);
inline constexpr auto kNoImageInTime = static_cast<HRESULT>(0x80040201);
inline constexpr auto kNotArmed = static_cast<HRESULT>(0x80040202);
/// The image is delivered all the same.
inline constexpr auto kCalibrationNotApplied = static_cast<HRESULT>(0x80040203);

/// How long `ReadImage` waits for the sensor to have an image.
inline constexpr std::chrono::seconds kImageWait{10};

/// Corrects and reduces an upright frame in place, and hands it out as an array, with the `CorrectionFlag` bits as
/// `result`. Gives S_OK or `kCalibrationNotApplied`.
HRESULT DeliverImage(PixelGrid<uint16_t> frame, std::string_view serial, const ImageSettings& settings, VARIANT& image,
                     long& result);

/// Runs the body of `ReadImage`. What it throws becomes DISP_E_EXCEPTION, with error information from `progId`.
HRESULT ReadImageBoundary(const char* progId, const std::function<HRESULT()>& body) noexcept;

} // namespace omvi
