#include "WyQN3PrePro.h"

#include "Platform/Boundary.h"
#include "Platform/Module.h"

#include "Controller.h"
#include "Log.h"
#include "Version.h"

using namespace omvi;
using namespace omvi::prepro;

namespace
{

CPreProController& Controller()
{
    static CPreProController controller;
    return controller;
}

std::string TextOrEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

BOOL __stdcall QN3P_CheckVersion(WORD requested, WORD* own)
{
    if (own)
        *own = kPreProVersion;
    return requested <= kPreProVersion;
}

void __stdcall QN3P_SetLogCallback(QN3P_LogCallback callback)
{
    SetLogCallback(callback);
    ExportBoundary([] {
        Log("%s Release Version %u.%u MSCVER = 1200 \n", ModulePath(ThisModule()).c_str(), kMajorVersion,
            kMinorVersion);
    });
}

int __stdcall QN3P_Initialize(const char*, const char* iniPath, int enable)
{
    return ExportBoundary(kPreProFailed, [&] {
        Controller().Initialize(iniPath ? iniPath : R"(c:\vantiro\qn3prepro.ini)");
        return enable ? kPreProOk : kPreProBadCall;
    });
}

int __stdcall QN3P_SetSensorData(int sensorType, int hardBinning, const char* serialNumber, const char* sensorFirmware,
                                 const char* calibrationFile)
{
    return ExportBoundary(kPreProFailed, [&] {
        Controller().SetSensorData(sensorType, hardBinning, TextOrEmpty(serialNumber), TextOrEmpty(sensorFirmware),
                                   TextOrEmpty(calibrationFile));
        return kPreProOk;
    });
}

int __stdcall QN3P_SetPreProOptions(int bitDepth, int softBinning, int transformFlags, const char* optionText)
{
    return ExportBoundary(kPreProFailed, [&] {
        Controller().SetPreProOptions(bitDepth, softBinning, transformFlags, TextOrEmpty(optionText));
        return kPreProOk;
    });
}

int __stdcall QN3P_PrePro(const WORD* pixels, int width, int height, const RECT* roi, tagTAKE* take)
{
    return ExportBoundary(kPreProFailed, [&] {
        const CStepTimer timer{"QN3P_PrePro"};
        if (!take)
            return kPreProBadCall;
        if (!pixels)
            return Controller().LoadDemoImage(*take);
        const Rect wanted = roi ? Rect{roi->left, roi->top, roi->right, roi->bottom} : Rect{};
        return Controller().PrePro(const_cast<WORD*>(pixels), width, height, wanted, *take);
    });
}

BOOL __stdcall QN3P_SaveTake(tagTAKE* take)
{
    return ExportBoundary(false, [&] { return Controller().SaveTake(take); });
}
