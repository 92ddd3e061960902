#pragma once

#include <cstdint>
#include <stdexcept>

namespace omvi
{

/// The converter's own result codes.
enum ConversionResult : int32_t
{
    kConverted = 0,
    kBadInput = 1,
    kFileNotWritten = 4,
    kBinningRefused = 7,
    kConvertedBinned = 7, ///< to `ZevToFlash` a binned map is a success
    kNotInflated = -2,
    kBodyTooShort = -3,
};

/// A conversion stopped before it wrote anything.
struct ConversionError : std::runtime_error
{
    explicit ConversionError(ConversionResult code) : runtime_error{"the calibration cannot be converted"}, result{code}
    {
    }

    ConversionResult result;
};

} // namespace omvi
