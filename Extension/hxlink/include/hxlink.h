#pragma once

// hxlink.dll lets another program take an X-ray image through VANTIRO's own acquisition libraries. Its state is one per
// process and has no lock. A failing function changes nothing but the last error, which no success clears.

#include "HxlinkErrors.h"

#include <windows.h>

namespace omvi
{

inline constexpr int kHxlinkVersion = 1;

/// The kinds of take.
namespace HxlinkType
{
inline constexpr int kIntraoral = 1;
inline constexpr int kPanoramic = 2;
} // namespace HxlinkType

extern "C"
{
    BOOL WINAPI HXLINK_CheckVersion(int requested, int* supported);
    /// A `HxlinkErrorCode`.
    int WINAPI HXLINK_GetLastError();

    /// Loads VANTIRO's libraries for one client at a time. Only that client can uninitialize.
    BOOL WINAPI HXLINK_Initialize(const char* client);
    BOOL WINAPI HXLINK_Uninitialize(const char* client);

    /// Asks the user for VANTIRO's folder and keeps it in hxlink.ini. Only while not initialized. Cancel is no
    /// failure, but a file that cannot be written is.
    BOOL WINAPI HXLINK_Configure(HWND parent);
    /// VANTIRO's folder, for this process only.
    BOOL WINAPI HXLINK_SetPath(const char* folder);
    BOOL WINAPI HXLINK_GetPath(char* buffer, int size);

    /// Whether takes of 16 bits are delivered with 8, as they are at first.
    BOOL WINAPI HXLINK_SetAssure8Bit(BOOL assure);
    BOOL WINAPI HXLINK_GetAssure8Bit(int* assure);

    /// Only while initialized. A null `id` keeps the one before.
    BOOL WINAPI HXLINK_SetPatient(const char* name, const char* firstName, int year, int month, int day,
                                  const char* id);
    BOOL WINAPI HXLINK_SetDoc(const char* name);
    BOOL WINAPI HXLINK_GetDoc(char* buffer, int size);

    /// An FDI tooth number, or two blanks for none. A take replaces it by the tooth that was taken.
    BOOL WINAPI HXLINK_SetRegio(const char* regio);
    BOOL WINAPI HXLINK_GetRegio(char* buffer, int size);
    /// 1 to 4 for "XI", "XP", "XC" and "XS". A take replaces it by the kind that was taken.
    BOOL WINAPI HXLINK_SetType(int type);
    BOOL WINAPI HXLINK_GetType(int* type);

    /// These three always fail.
    BOOL WINAPI HXLINK_SetXRayTime(int value);
    BOOL WINAPI HXLINK_SetTubeVoltage(int value);
    BOOL WINAPI HXLINK_SetTubeCurrent(int value);
    /// The values of the last take.
    BOOL WINAPI HXLINK_GetXRayTime(int* value);
    BOOL WINAPI HXLINK_GetTubeVoltage(int* value);
    BOOL WINAPI HXLINK_GetTubeCurrent(int* value);

    /// Takes one image. The caller frees the DIB handle pair.
    BOOL WINAPI HXLINK_Acquire(HWND parent, HGLOBAL* header, HGLOBAL* bits);

    /// The text that describes a take for its post-processing. Its size counts the closing NUL.
    BOOL WINAPI HXLINK_SetAutoPostProcessingData(const char* text);
    BOOL WINAPI HXLINK_GetAutoPostProcessingDataLen(int* size);
    BOOL WINAPI HXLINK_GetAutoPostProcessingData(char* buffer, int size);
    /// Runs, in place, the filters that VANTIRO has set for the take so described. `applied` may be null.
    BOOL WINAPI HXLINK_DoAutoPostProcessing(HGLOBAL header, HGLOBAL bits, int* applied);
}

} // namespace omvi
