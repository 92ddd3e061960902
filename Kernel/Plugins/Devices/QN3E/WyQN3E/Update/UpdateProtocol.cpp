#include "Update/UpdateProtocol.h"

#include "DateTime.h"
#include "Log.h"

#include "Platform/File.h"
#include "Platform/Text.h"
#include "Platform/Win32Error.h"

namespace omvi
{
namespace
{

void PutHeadingOn(const std::string& file, const CDeviceManager& devices, const std::string& deviceId)
{
    std::string text = Format("Device ID: %s\nIP-Adress: %s\nEthernet : %s\n---------------------------------\n",
                              deviceId.c_str(), devices.GetModalityIP(deviceId).value_or("").c_str(),
                              devices.GetModalityMAC(deviceId).value_or("").c_str());
    text += ReplaceAll(AsText(ReadWholeFile(file)), "\r\n", "\n");
    if (!text.ends_with('\n'))
        text += '\n';
    ReplaceWholeFile(file, AsBytes(ReplaceAll(text, "\n", "\r\n")));
}

} // namespace

std::optional<std::string> FetchUpdateProtocol(const VerbContext& context, CQN3E_API& api)
{
    const std::string file = context.settings.updateLogFolder + FormatNow("m4tsw_%Y%m%d_%H%M.log");
    if (const HRESULT sent = api.SWUpdateGetProtocol(file); FAILED(sent))
    {
        LogError("SWUpdateGetProtocol() call failed with error code 0x%08x", Hex(sent));
        return std::nullopt;
    }
    CopyFileA(file.c_str(), (file + ".bak").c_str(), FALSE);
    try
    {
        PutHeadingOn(file, context.devices, context.request.deviceId);
        return file;
    }
    catch (const Win32Error&)
    {
        LogError("SWUpdateGetProtocol() succeeded but the file '%s' could not be opened", file.c_str());
        return std::nullopt;
    }
}

} // namespace omvi
