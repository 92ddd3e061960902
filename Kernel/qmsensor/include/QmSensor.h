#pragma once

// QmSensor.dll reads and writes sensor files: the calibration file of one sensor.

#include "SensorFileCodes.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace omvi
{

#pragma pack(push, 1)
/// A sensor file in the caller's hands. The library gives the parameters no meaning.
struct SF_SensorRecord
{
    uint32_t Identity[2];
    char SensorName[16];
    int32_t Param1;
    uint32_t Columns;
    int16_t Param2;
    uint32_t Rows;
    uint8_t BitsPerValue;
    int16_t Param3;
    int32_t Param4;
    int32_t Param5;
    HGLOBAL hData; ///< BitsPerValue x Rows x Columns / 8 bytes: the gain map
    uint16_t Item1;
    uint16_t Item2;
    HGLOBAL hTextItem; ///< a NUL-terminated text: the calibration text
    HGLOBAL hBlobItem; ///< 1 to 65535 bytes, the whole block: the defect list
    char Item5[15];
};
#pragma pack(pop)

#ifndef _WIN64
static_assert(sizeof(SF_SensorRecord) == 80);
static_assert(offsetof(SF_SensorRecord, Param1) == 24 && offsetof(SF_SensorRecord, hData) == 49);
static_assert(offsetof(SF_SensorRecord, hTextItem) == 57 && offsetof(SF_SensorRecord, Item5) == 65);
#endif

inline constexpr WORD kQmSensorVersion = 257;

// `flags` is a set of `SensorFlag`s, and each WORD result is a `SensorError`.
extern "C"
{
    BOOL WINAPI SF_CheckVersion(WORD requested, WORD* mine);

    /// Writes a new file. After a refusal or a failure the file system is as it was.
    WORD WINAPI SF_CreateSensorFile(LPCSTR file, const SF_SensorRecord* record, DWORD flags);

    /// Checks the file against the record's identity and name, then fills the record. The caller frees the three
    /// handles; they are null where not selected and after any error.
    WORD WINAPI SF_ReadSensorFile(LPCSTR file, SF_SensorRecord* record, DWORD flags);

    /// Replaces the selected contents of an existing file and keeps the others.
    WORD WINAPI SF_UpdateSensorFile(LPCSTR file, const SF_SensorRecord* record, DWORD flags);
}

} // namespace omvi
