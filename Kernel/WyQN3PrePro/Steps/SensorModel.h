#pragma once

#include "CutCorners.h"

namespace omvi::prepro
{

enum class SensorFamily
{
    FirstGeneration,
    Quellar,
    Other,
};

/// All that depends on the sensor type.
struct SensorModel
{
    int32_t type;
    SensorFamily family;
    const char* hardwareText;
    uint32_t pitchNanometres;
    const char* baseTransformKey;
    uint32_t baseTransform;
    const char* rotationTableKey;
    const char* rotationTable;
    CutCorners cutCorners;
    uint32_t cutCornerSize;
    const char* demoSection; ///< null when the settings name it
    const char* demoFile;
};

/// Unknown types share one model.
const SensorModel& SensorModelOf(int32_t type);

/// The type of a sensor that has not told it.
int32_t SensorTypeOfWidth(int32_t width);

/// The part of a raw image that holds pixels.
Rect SensorArea(int32_t type, int32_t width, int32_t height);

} // namespace omvi::prepro
