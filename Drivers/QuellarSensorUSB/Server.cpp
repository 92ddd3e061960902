#include "Platform/LibraryServer.h"
#include "QuellarSensor.h"

namespace omvi
{

LibraryServer DescribeLibraryServer()
{
    constexpr GUID kAppId{0x3A7A7428, 0xE399, 0x4912, {0xAA, 0xAA, 0xF8, 0x27, 0x95, 0x72, 0x08, 0x00}};
    const ComClass sensor{CLSID_QuellarSensor, "QuellarSensorUSB.QuellarSensor", "QuellarSensor Class",
                          quellar::kVersionedProgId};
    return {"QuellarSensorUSB", kAppId, {{sensor, CreateComObject<quellar::CQuellarSensor>}}};
}

} // namespace omvi
