#pragma once

// OMVIUSB.dll: the USB acquisition behind the two plug-in programs. Call it on one thread, which has initialised COM.
// Generation 0 is the first generation of sensors and 1 the second.

#include <windows.h>

namespace omvi::usb
{

/// What `OZ_Run` returns for a test or OEM take that ended without an image and without an error.
inline constexpr HRESULT kCancelled = S_FALSE;

} // namespace omvi::usb

extern "C"
{
    /// Loads a generation's settings for `OZ_GetReserved`.
    HRESULT __stdcall OZ_SetGeneration(int generation);

    /// The `PLUGIN_INFO` text in a new block, which the caller frees. A failure leaves `*text` alone.
    HRESULT __stdcall OZ_GetReserved(HGLOBAL* text);

    /// Runs the `LASTPARAM` request in the caller's movable block. After an OEM take that gives S_OK the block, which
    /// may then be another one, holds the path of the image.
    HRESULT __stdcall OZ_Run(int generation, HGLOBAL* block);
}
