#include "SourceModel.h"
#include "hxlink.h"

const omvi::SourceModel omvi::kSourceModel{.deviceType = HxlinkType::kIntraoral, .ringTakeType = "  XI"};
