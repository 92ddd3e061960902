#pragma once

// Control of the Ethernet X-ray components through XML commands. One thread calls, one call at a time.
//
// `length` is the buffer's capacity without the closing NUL on entry, and the length of the text on return. A text that
// does not fit gives QN3E_E_STRINGLEN and leaves the buffer as it was.

#include <windows.h>

#include <cstdint>

inline constexpr WORD QN3E_VERSION = 0x0100;

// Results of the functions, and error codes in the status document. That also shows QN3E_E_PROTOCOL plus the code of a
// protocol exception, and negative HRESULTs for images that could not be stored.
inline constexpr int32_t QN3E_OK = 0;
inline constexpr int32_t QN3E_E_PROTOCOL = 0x210000;
inline constexpr int32_t QN3E_E_GENERAL = 0x400100;
inline constexpr int32_t QN3E_E_PARAMETER = 0x400101;
inline constexpr int32_t QN3E_E_NO_REPLY = 0x400104;
inline constexpr int32_t QN3E_E_CONNECT = 0x400105;
inline constexpr int32_t QN3E_E_API_VERSION = 0x400107;
inline constexpr int32_t QN3E_E_COMMAND = 0x400109;
inline constexpr int32_t QN3E_E_SESSION_HANDLE = 0x40010A;
inline constexpr int32_t QN3E_E_SERVICE_MODE = 0x400200;
inline constexpr int32_t QN3E_E_TIMEOUT = 0x400201;
inline constexpr int32_t QN3E_E_IMAGE_DENIED = 0x400202;
inline constexpr int32_t QN3E_E_EXPOSURE_DENIED = 0x400203;
inline constexpr int32_t QN3E_E_NO_RESCUE_IMAGE = 0x400207;
inline constexpr int32_t QN3E_E_RESCUE_STATE = 0x400208;
inline constexpr int32_t QN3E_E_DEVICE_NOT_READY = 0x400209;
inline constexpr int32_t QN3E_E_CALIB_DATA = 0x40020A;
inline constexpr int32_t QN3E_E_UPDATE_RUNNING = 0x40020C;
inline constexpr int32_t QN3E_E_UPDATE_DENIED = 0x40020D;
inline constexpr int32_t QN3E_E_XML = 0x40020F;
inline constexpr int32_t QN3E_E_STRINGLEN = 0x400210;
inline constexpr int32_t QN3E_E_CHILLOUT = 0x400211;

/// The code of an information (not an error) about a damaged part image.
inline constexpr int32_t QN3E_I_PART_IMAGE = 0x400211;

extern "C"
{
    /// Whether the library serves that interface version. `ownVersion` may be null.
    BOOL WINAPI QN3E_CheckVersion(WORD requested, WORD* ownVersion);

    /// Runs the `COMMAND` document in `buffer` and replaces it with the answer. The result only says whether there is
    /// an answer; how the command went is in the answer's `STATUS`. With QN3E_E_STRINGLEN the command has run as well.
    int32_t WINAPI QN3E_SendCommand(char* buffer, int32_t* length, const char* reserved);

    /// A `COMMAND` document with the `STATUS` tree and the session's current result below `RESULTS`.
    int32_t WINAPI QN3E_GetStatus(char* buffer, int32_t* length);

    /// The library's product version.
    int32_t WINAPI QN3E_GetVersion(char* buffer, int32_t* length);

    /// Has no effect.
    void WINAPI QN3E_OnNotify(const char* text, int32_t value);
}
