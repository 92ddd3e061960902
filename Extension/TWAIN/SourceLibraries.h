#pragma once

#include "Platform/Library.h"
#include "hxlink.h"
#include "qmfileio.h"

namespace omvi
{

/// The libraries that lie beside a source. They are bound at run time, because Windows would look for imports beside
/// the application and not there.
class SourceLibraries
{
public:
    /// False when a library or one of its functions is missing.
    bool Load();

    decltype(&omvi::HXLINK_Initialize) HXLINK_Initialize = nullptr;
    decltype(&omvi::HXLINK_Uninitialize) HXLINK_Uninitialize = nullptr;
    decltype(&omvi::HXLINK_GetLastError) HXLINK_GetLastError = nullptr;
    decltype(&omvi::HXLINK_SetType) HXLINK_SetType = nullptr;
    decltype(&omvi::HXLINK_SetPatient) HXLINK_SetPatient = nullptr;
    decltype(&omvi::HXLINK_Acquire) HXLINK_Acquire = nullptr;
    decltype(&omvi::HXLINK_GetAutoPostProcessingDataLen) HXLINK_GetAutoPostProcessingDataLen = nullptr;
    decltype(&omvi::HXLINK_GetAutoPostProcessingData) HXLINK_GetAutoPostProcessingData = nullptr;
    decltype(&omvi::HXLINK_DoAutoPostProcessing) HXLINK_DoAutoPostProcessing = nullptr;
    decltype(&omvi::FIO_CreateImageFile) FIO_CreateImageFile = nullptr;

private:
    Library m_bridge;
    Library m_imageFiles;
};

} // namespace omvi
