#include "Endurance.h"
#include "UsbRoad.h"

namespace omvi::endurance
{
namespace
{

using FirstUsbRoad = UsbRoad<practice::FirstSensor, practice::kFirstProgram>;

TEST_F(FirstUsbRoad, Endures)
{
    sensor.InstallFile();
    Endure(*this);
}

} // namespace
} // namespace omvi::endurance
