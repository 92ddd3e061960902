#pragma once

#include "Simulators/UsbSensors/QuellarFlash.h"

namespace omvi::quellar
{

/// The flash of a small simulated sensor as the factory left it. A check writes to a copy of it.
const usbsim::QuellarFlash& FactoryFlash();

} // namespace omvi::quellar
