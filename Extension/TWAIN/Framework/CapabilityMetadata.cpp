#include "CapabilityMetadata.h"

#include <algorithm>
#include <vector>

namespace omvi
{

CapabilityMetadata MetadataOf(TW_UINT16 capability)
{
    // Every other capability is a TWTY_UINT16 that is set by a one-value.
    static const std::pair<CapabilityMetadata, std::vector<TW_UINT16>> kGroups[] = {
        {{TWTY_INT16}, {CAP_XFERCOUNT}},
        {{TWTY_UINT16, kOneValue | kEnumeration},
         {ICAP_COMPRESSION, ICAP_PIXELTYPE, ICAP_UNITS, ICAP_XFERMECH, ICAP_IMAGEFILEFORMAT, ICAP_LIGHTSOURCE,
          ICAP_ORIENTATION, ICAP_PLANARCHUNKY, ICAP_SUPPORTEDSIZES, ICAP_JPEGPIXELTYPE, ICAP_BITDEPTH,
          ICAP_BITDEPTHREDUCTION}},
        {{TWTY_STR128}, {CAP_AUTHOR}},
        {{TWTY_STR255}, {CAP_CAPTION}},
        {{TWTY_STR32}, {CAP_TIMEDATE}},
        {{TWTY_BOOL},
         {CAP_FEEDERENABLED, CAP_AUTOFEED, CAP_CLEARPAGE, CAP_FEEDPAGE, CAP_REWINDPAGE, CAP_INDICATORS,
          CAP_THUMBNAILSENABLED, CAP_DUPLEXENABLED, ICAP_AUTOBRIGHT, ICAP_FLASHUSED, ICAP_LAMPSTATE, ICAP_TILES,
          ICAP_UNDEFINEDIMAGESIZE, ICAP_EXTIMAGEINFO}},
        {{TWTY_BOOL, kNoContainer},
         {CAP_FEEDERLOADED, CAP_PAPERDETECTABLE, CAP_UICONTROLLABLE, CAP_DEVICEONLINE, CAP_ENABLEDSUIONLY,
          CAP_CUSTOMDSDATA}},
        {{TWTY_UINT16, kNoContainer}, {CAP_SUPPORTEDCAPS, CAP_DUPLEX}},
        {{TWTY_UINT16, kArray}, {CAP_EXTENDEDCAPS}},
        {{TWTY_UINT32}, {CAP_ENDORSER}},
        {{TWTY_FIX32, kOneValue | kEnumeration | kRange},
         {ICAP_BRIGHTNESS, ICAP_CONTRAST, ICAP_EXPOSURETIME, ICAP_HIGHLIGHT, ICAP_SHADOW, ICAP_XRESOLUTION,
          ICAP_YRESOLUTION, ICAP_THRESHOLD, ICAP_XSCALING, ICAP_YSCALING}},
        {{TWTY_UINT8, kArray}, {ICAP_CUSTHALFTONE}},
        {{TWTY_UINT16, kArray | kOneValue}, {ICAP_FILTER}},
        {{TWTY_FIX32}, {ICAP_GAMMA, ICAP_ROTATION}},
        {{TWTY_STR32, kOneValue | kEnumeration}, {ICAP_HALFTONES}},
        {{TWTY_FIX32, kNoContainer},
         {ICAP_PHYSICALWIDTH, ICAP_PHYSICALHEIGHT, ICAP_XNATIVERESOLUTION, ICAP_YNATIVERESOLUTION, ICAP_MINIMUMHEIGHT,
          ICAP_MINIMUMWIDTH}},
        {{TWTY_FRAME, kOneValue | kEnumeration}, {ICAP_FRAMES}},
        {{TWTY_UINT32, kOneValue | kArray | kRange}, {ICAP_IMAGEDATASET}},
    };
    for (const auto& [metadata, capabilities] : kGroups)
        if (std::ranges::count(capabilities, capability))
            return metadata;
    return {};
}

} // namespace omvi
