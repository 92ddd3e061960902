#pragma once

#include "GainMap.h"
#include "Platform/Bytes.h"

#include <string>

namespace omvi
{

/// The calibration that a second-generation sensor keeps in its flash memory. There it is a 32-byte header and a zlib
/// stream, which holds a 68-byte record, the gain bytes and two texts.
struct CCalibDataFlash
{
    /// The only version whose images have texts: high byte 2, low byte 0.
    static constexpr uint16_t kCurrentVersion = 0x0200;

    uint16_t version = kCurrentVersion;
    std::string calibDate; ///< YYYYMMDD
    std::string serial;
    uint8_t binMode = kFullResolution;
    GainRange gainRange;
    uint16_t badPixelValue = kDefectByte;
    GainMap map;
    std::string dllVersion;
    std::string xmlData;

    /// Reads an image, which may be followed by other bytes. It is accepted on the strength of its zlib stream: the
    /// signature and the two checksums are not tested. Throws `ConversionError`.
    static CCalibDataFlash UncompressData(ByteView image);

    /// Builds the image.
    Bytes CompressData() const;
};

} // namespace omvi
