#include "SourceLibraries.h"

namespace omvi
{

bool SourceLibraries::Load()
{
    m_bridge = Library::Load("hxlink.dll");
    m_imageFiles = Library::Load("qmfileio.dll");
    return m_bridge.Bind(HXLINK_Initialize, "HXLINK_Initialize") &&
           m_bridge.Bind(HXLINK_Uninitialize, "HXLINK_Uninitialize") &&
           m_bridge.Bind(HXLINK_GetLastError, "HXLINK_GetLastError") &&
           m_bridge.Bind(HXLINK_SetType, "HXLINK_SetType") && m_bridge.Bind(HXLINK_SetPatient, "HXLINK_SetPatient") &&
           m_bridge.Bind(HXLINK_Acquire, "HXLINK_Acquire") &&
           m_bridge.Bind(HXLINK_GetAutoPostProcessingDataLen, "HXLINK_GetAutoPostProcessingDataLen") &&
           m_bridge.Bind(HXLINK_GetAutoPostProcessingData, "HXLINK_GetAutoPostProcessingData") &&
           m_bridge.Bind(HXLINK_DoAutoPostProcessing, "HXLINK_DoAutoPostProcessing") &&
           m_imageFiles.Bind(FIO_CreateImageFile, "FIO_CreateImageFile");
}

} // namespace omvi
