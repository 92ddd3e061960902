#include "KorvelCapabilitySet.h"

namespace omvi
{
namespace
{

/// The first value is the default.
CapabilityDefinition Choice(TW_UINT16 id, const std::vector<double>& values, TW_UINT16 itemType = TWTY_UINT16)
{
    return {id, values.front(), CTwainContainer::MakeEnumeration(itemType, values)};
}

CapabilityDefinition Only(TW_UINT16 id, double value)
{
    return {id, value, CTwainContainer::MakeOneValue(TWTY_UINT16, value)};
}

std::vector<CapabilityDefinition> Definitions()
{
    const CTwainContainer resolutions = CTwainContainer::MakeRange(TWTY_FIX32, 100, 600, 100);
    return {
        Choice(ICAP_IMAGEFILEFORMAT, {TWFF_BMP}),
        {CAP_XFERCOUNT, -1},
        {CAP_CAPTION},
        {CAP_TIMEDATE},
        {ICAP_YNATIVERESOLUTION, 600},
        {ICAP_XNATIVERESOLUTION, 600},
        Choice(CAP_INDICATORS, {TRUE, FALSE}, TWTY_BOOL),
        {ICAP_YRESOLUTION, 100, resolutions},
        {ICAP_XRESOLUTION, 100, resolutions},
        Only(ICAP_BITORDER, TWBO_MSBFIRST),
        Only(ICAP_PIXELFLAVOR, TWPF_CHOCOLATE),
        {ICAP_PHYSICALWIDTH, 640},
        {ICAP_PHYSICALHEIGHT, 480},
        {CAP_UICONTROLLABLE, TRUE},
        {CAP_SUPPORTEDCAPS},
        {CAP_DEVICEONLINE},
        Choice(ICAP_BITDEPTH, {8, 16}),
        Only(ICAP_PLANARCHUNKY, TWPC_CHUNKY),
        Choice(ICAP_XFERMECH, {TWSX_NATIVE, TWSX_FILE, TWSX_MEMORY}),
        Choice(ICAP_PIXELTYPE, {TWPT_GRAY}),
        {ICAP_COMPRESSION, TWCP_NONE},
        Choice(ICAP_UNITS, {TWUN_INCHES, TWUN_CENTIMETERS, TWUN_PIXELS, TWUN_PICAS, TWUN_POINTS, TWUN_TWIPS}),
    };
}

} // namespace

CKorvelCapabilitySet::CKorvelCapabilitySet() : CTwainCapabilitySet{Definitions()} {}

bool CKorvelCapabilitySet::SetNumber(TW_UINT16 id, double value)
{
    if (id == ICAP_PIXELTYPE)
        CTwainCapabilitySet::SetNumber(ICAP_BITDEPTH, value == TWPT_BW ? 1 : 8);
    return CTwainCapabilitySet::SetNumber(id, value);
}

} // namespace omvi
