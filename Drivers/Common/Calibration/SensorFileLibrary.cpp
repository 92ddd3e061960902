#include "Drivers/Common/Calibration/SensorFileLibrary.h"

#include "Platform/Library.h"

#include <stdexcept>
#include <tuple>

namespace omvi
{
namespace
{

SensorFileLibrary Load()
{
    Library library = Library::Load("QmSensor.dll");
    SensorFileLibrary functions;
    if (!library.Bind(functions.checkVersion, "SF_CheckVersion") ||
        !library.Bind(functions.read, "SF_ReadSensorFile") || !library.Bind(functions.create, "SF_CreateSensorFile"))
        throw std::runtime_error{"QmSensor.dll cannot be loaded"};
    // A static owner would free it while this module is being unloaded, which the loader forbids.
    std::ignore = library.Release();
    return functions;
}

} // namespace

const SensorFileLibrary& SensorFileLibrary::Get()
{
    static const SensorFileLibrary library = Load();
    return library;
}

} // namespace omvi
