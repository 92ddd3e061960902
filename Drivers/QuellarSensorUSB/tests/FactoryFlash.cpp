#include "Drivers/QuellarSensorUSB/tests/FactoryFlash.h"

namespace omvi::quellar
{

const usbsim::QuellarFlash& FactoryFlash()
{
    static const usbsim::QuellarFlash flash{phantom::MakeSensor(16, 16)};
    return flash;
}

} // namespace omvi::quellar
