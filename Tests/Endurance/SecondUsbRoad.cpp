#include "Endurance.h"
#include "UsbRoad.h"

namespace omvi::endurance
{
namespace
{

using SecondUsbRoad = UsbRoad<practice::SecondSensor, practice::kSecondProgram>;

TEST_F(SecondUsbRoad, Endures)
{
    Endure(*this);
}

} // namespace
} // namespace omvi::endurance
