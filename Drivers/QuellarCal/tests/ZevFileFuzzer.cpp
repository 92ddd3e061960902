#include "Conversions.h"
#include "Tests/Support/Fuzzing.h"

#include <stdexcept>

namespace omvi
{

/// The ZEV file, the flash image made of it, and that compressed and unpacked again; a quarter of this at the most.
FuzzLimits FuzzInputLimits()
{
    return {.heapBytes = size_t{1} << 20};
}

std::vector<Bytes> FuzzSeeds()
{
    return {
        CZevCalibFile{.map = {4, 3, std::vector<uint8_t>(12, 7)}, .defects = {{5}, {2}, {3}}, .xml = "<a/>"}.Write()};
}

void Fuzz(ByteView input)
{
    const auto zev = CZevCalibFile::Read(input);
    if (!zev)
        return;
    const CCalibDataFlash flash = ToFlash(*zev);
    if (CCalibDataFlash::UncompressData(flash.CompressData()).map.bytes != flash.map.bytes)
        throw std::logic_error{"the flash image has lost the map"};
}

} // namespace omvi
