#include "Drivers/Common/Calibration/CalibDescription.h"

#include <cstdint>

namespace omvi
{

bool HasAGainForEachPixel(int32_t width, uint32_t columns, uint32_t rows, uint8_t bitsPerValue)
{
    // The file's data has been read, so the product is small.
    const uint64_t dataSize = uint64_t{columns} * rows * bitsPerValue / 8;
    return width >= 0 && rows <= INT32_MAX && dataSize / sizeof(uint16_t) == static_cast<uint64_t>(width) * rows;
}

} // namespace omvi
