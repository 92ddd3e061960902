#include "OMVIUSB.h"

#include "App.h"
#include "PluginLog.h"

#include "Platform/Com.h"
#include "Platform/GlobalBlock.h"

using namespace omvi;
using namespace omvi::usb;

namespace
{

COMVIUSBApp& App()
{
    static COMVIUSBApp app;
    return app;
}

HRESULT ReplaceText(HGLOBAL& block, const std::string& text)
{
    const HGLOBAL resized = GlobalReAlloc(block, text.size() + 1, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!resized)
        return E_OUTOFMEMORY;
    block = resized;
    SetFieldText(LockedBlock<char>{block}, text);
    return S_OK;
}

} // namespace

HRESULT __stdcall OZ_SetGeneration(int generation)
try
{
    return App().SetGeneration(generation);
}
catch (...)
{
    LogError("Couldn't set and process sensor generation %d.", generation);
    return E_FAIL;
}

HRESULT __stdcall OZ_GetReserved(HGLOBAL* text)
try
{
    const std::optional<std::string> info = text ? App().GetReserved() : std::nullopt;
    if (!info)
        return E_FAIL;
    *text = GlobalBlock::OfText(*info).Release();
    return S_OK;
}
catch (...)
{
    LogError("Exception in OZ_GetReserved: %s", CaughtError().what());
    return E_FAIL;
}

HRESULT __stdcall OZ_Run(int generation, HGLOBAL* block)
try
{
    if (!block)
        return E_FAIL;
    const std::string request{FieldText(LockedBlock<char>{*block})};
    const RunResult result = App().Run(generation, request);
    return result.oemPath.empty() ? result.code : ReplaceText(*block, result.oemPath);
}
catch (...)
{
    LogError("Unhandled exception caught in run method.");
    return E_FAIL;
}
