#pragma once

#include "DeviceManager.h"

namespace omvi::usb
{

/// Runs the take that the manager's request asks for, and gives the result of `OZ_Run`. Throws nothing.
HRESULT RunVerb(CQN3USBDeviceManager& manager);

} // namespace omvi::usb
