// ConfigWriter <config.xml> <first serial number> <count>: records that many sensors, one change at a time.

#include "Common/Config/InstalledSensors.h"
#include "Platform/Text.h"

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const omvi::ComApartment apartment;
    omvi::CInstalledSensors sensors{argv[1], ""};
    const auto first = static_cast<uint32_t>(omvi::LeadingInt(argv[2]));
    for (uint32_t serial = first; serial < first + omvi::LeadingInt(argv[3]); ++serial)
        if (FAILED(
                sensors.WriteSensorRecord(omvi::SensorId(1, 5, serial) + ".kgf", {.binning = 1, .serialNo = serial})))
            return 1;
    return 0;
}
