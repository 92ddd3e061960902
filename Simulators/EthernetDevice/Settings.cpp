#include "Simulators/EthernetDevice/Settings.h"

#include "Platform/Text.h"

namespace omvi::ethernet
{

AttachedSensor MakeSensor(uint16_t type, uint32_t serialNo, int width, int height)
{
    return {phantom::MakeSensor(width, height, Format("%02d%06u", type, serialNo)), type, serialNo};
}

AttachedSensor SmallSensor(uint32_t serialNo)
{
    return MakeSensor(4, serialNo, 120, 80);
}

AttachedSensor FullSizeSensor(uint32_t serialNo)
{
    return MakeSensor(5, serialNo, phantom::kFullWidth, phantom::kFullHeight);
}

} // namespace omvi::ethernet
