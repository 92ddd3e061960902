#pragma once

#include "Platform/Handle.h"

#include <setupapi.h>

namespace omvi
{

OMVI_OWNER(DeviceList, HDEVINFO, SetupDiDestroyDeviceInfoList);

} // namespace omvi
