#include "CapabilityMetadata.h"

#include <algorithm>
#include <vector>

namespace omvi
{

CapabilityMetadata MetadataOf(TW_UINT16 capability)
{
    constexpr bool kReadOnly = false;
    // Every other capability is a TWTY_UINT16 that can be set.
    static const std::pair<CapabilityMetadata, std::vector<TW_UINT16>> kGroups[] = {
        {{TWTY_UINT8}, {ICAP_CUSTHALFTONE}},
        {{TWTY_INT16}, {CAP_XFERCOUNT}},
        {{TWTY_UINT16, kReadOnly}, {CAP_SUPPORTEDCAPS, CAP_DUPLEX}},
        {{TWTY_UINT32}, {CAP_ENDORSER, ICAP_IMAGEDATASET}},
        {{TWTY_BOOL},
         {CAP_FEEDERENABLED, CAP_AUTOFEED, CAP_CLEARPAGE, CAP_FEEDPAGE, CAP_REWINDPAGE, CAP_INDICATORS,
          CAP_THUMBNAILSENABLED, CAP_DUPLEXENABLED, ICAP_AUTOBRIGHT, ICAP_FLASHUSED, ICAP_LAMPSTATE, ICAP_TILES,
          ICAP_UNDEFINEDIMAGESIZE, ICAP_EXTIMAGEINFO}},
        {{TWTY_BOOL, kReadOnly},
         {CAP_FEEDERLOADED, CAP_PAPERDETECTABLE, CAP_UICONTROLLABLE, CAP_DEVICEONLINE, CAP_ENABLEDSUIONLY,
          CAP_CUSTOMDSDATA}},
        {{TWTY_FIX32},
         {ICAP_BRIGHTNESS, ICAP_CONTRAST, ICAP_EXPOSURETIME, ICAP_HIGHLIGHT, ICAP_SHADOW, ICAP_XRESOLUTION,
          ICAP_YRESOLUTION, ICAP_THRESHOLD, ICAP_XSCALING, ICAP_YSCALING, ICAP_GAMMA, ICAP_ROTATION}},
        {{TWTY_FIX32, kReadOnly},
         {ICAP_PHYSICALWIDTH, ICAP_PHYSICALHEIGHT, ICAP_XNATIVERESOLUTION, ICAP_YNATIVERESOLUTION, ICAP_MINIMUMHEIGHT,
          ICAP_MINIMUMWIDTH}},
        {{TWTY_FRAME}, {ICAP_FRAMES}},
        {{TWTY_STR32}, {CAP_TIMEDATE, ICAP_HALFTONES}},
        {{TWTY_STR128}, {CAP_AUTHOR}},
        {{TWTY_STR255}, {CAP_CAPTION}},
    };
    for (const auto& [metadata, capabilities] : kGroups)
        if (std::ranges::count(capabilities, capability))
            return metadata;
    return {};
}

} // namespace omvi
