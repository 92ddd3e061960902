#include "Conversions.h"

#include "ConversionError.h"

#include <utility>

namespace omvi
{
namespace
{

constexpr const char* kConverterVersion = "Quellar 1.4.0";

} // namespace

CCalibDataFlash ReadFlashImage(ByteView image, int16_t binning)
{
    CCalibDataFlash flash = CCalibDataFlash::UncompressData(image);
    if (flash.binMode == kFullResolution && binning == kBinned)
    {
        flash.map = Bin2x2(flash.map, flash.badPixelValue);
        flash.binMode = kBinned;
    }
    if (flash.binMode != binning || (binning != kFullResolution && binning != kBinned))
        throw ConversionError{kBinningRefused};
    if (flash.map.bytes.empty())
        throw ConversionError{kBadInput};
    return flash;
}

CalibDescription DescriptionOf(const CCalibDataFlash& flash)
{
    CalibDescription description{FindDefects(flash.map), flash.map.width, flash.map.height};
    description.serial = flash.serial;
    description.versionText = kConverterVersion;
    description.calibText = " ";
    return description;
}

CZevCalibFile ToZevFile(CCalibDataFlash flash)
{
    CZevCalibFile zev;
    zev.date = flash.calibDate;
    zev.serial = flash.serial;
    zev.versionText = flash.dllVersion;
    zev.binMode = flash.binMode;
    if (flash.gainRange.maximum > flash.gainRange.minimum)
        zev.gainRange = flash.gainRange;
    zev.defects = FindDefects(flash.map);
    zev.map = std::move(flash.map);
    zev.xml = std::move(flash.xmlData);
    return zev;
}

CCalibDataFlash ToFlash(CZevCalibFile zev)
{
    CCalibDataFlash flash;
    flash.calibDate = zev.date;
    flash.serial = zev.serial;
    flash.dllVersion = zev.versionText;
    flash.binMode = static_cast<uint8_t>(zev.binMode);
    flash.gainRange = zev.gainRange;
    flash.map = std::move(zev.map);
    EmbedDefects(flash.map, zev.defects);
    flash.xmlData = std::move(zev.xml);
    return flash;
}

} // namespace omvi
