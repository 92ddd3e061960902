#pragma once

// Turns one raw 16-bit sensor image into the finished 8- or 16-bit image of a take. For every image call, in this
// order and from one thread at a time: QN3P_Initialize, QN3P_SetSensorData, QN3P_SetPreProOptions, QN3P_PrePro.

#include "Common/Image/Take.h"

#include "WyQN3PreProCodes.h"

extern "C"
{
    using QN3P_LogCallback = void (*)(const char* text);

    /// Writes the library's version to `own`, if given; TRUE when it serves `requested`.
    BOOL __stdcall QN3P_CheckVersion(WORD requested, WORD* own);

    /// Installs the function that gets every log line; null removes it.
    void __stdcall QN3P_SetLogCallback(QN3P_LogCallback callback);

    /// Forgets the last take and names the settings file (null: "c:\vantiro\qn3prepro.ini"). `folder` has no effect.
    /// Returns 0, or 1 when `enable` is 0.
    int __stdcall QN3P_Initialize(const char* folder, const char* iniPath, int enable);

    /// A sensor type of 0 is derived from the image's width. The texts may be null. Returns 0.
    int __stdcall QN3P_SetSensorData(int sensorType, int hardBinning, const char* serialNumber,
                                     const char* sensorFirmware, const char* calibrationFile);

    /// Any bit depth but 16 gives 8 bits. `transformFlags` are `kTransform...` values. Returns 0.
    int __stdcall QN3P_SetPreProOptions(int bitDepth, int softBinning, int transformFlags, const char* optionText);

    /// Corrects `pixels` IN PLACE and puts the finished bitmap and its take strings into `take`, whose comment block
    /// (the take description) it frees. Without pixels the take gets the demonstration image. `roi` may be null.
    /// Returns a `PreProResult`. Whatever the result, the caller frees the handles that the take holds afterwards.
    int __stdcall QN3P_PrePro(const WORD* pixels, int width, int height, const RECT* roi, omvi::tagTAKE* take);

    /// Saves the take as the "_S.TIF" diagnosis file of the last image; FALSE when the settings don't ask for it.
    BOOL __stdcall QN3P_SaveTake(omvi::tagTAKE* take);
}
