#include "Closing.h"

#include "PluginLog.h"
#include "Program.h"
#include "Resource.h"

#include "Common/Host/Vantiro.h"
#include "Common/Plugin/HostWindow.h"
#include "Platform/Module.h"

namespace omvi::usb
{
namespace
{

bool AskHostToClose()
try
{
    const std::string friendlyName = LoadResourceText(ThisModule(), IDS_PLUGIN_FRIENDLY_NAME);
    if (friendlyName.empty())
    {
        LogInfo("Error close plugin. Couldn't load friendly name.");
        return false;
    }
    const CVantiroAppDriver host = FindRunningVantiro();
    if (!host)
    {
        LogError("Could not dispatch to VANTIRO while closing plugin.");
        return false;
    }
    const bool agreed = SUCCEEDED(host.CloseProgram(friendlyName));
    LogInfo("Shut down %s", agreed ? "succeded" : "failure");
    return agreed;
}
catch (const ComError&)
{
    LogError("Exception while closing plugin.");
    return false;
}

void Quit()
{
    LogInfo("Post quit message.");
    PostQuitMessage(-1);
}

} // namespace

void ClosePlugin(Verb mode)
{
    LogInfo("Shutting down plugin...");
    if (IsForExam(mode))
    {
        if (!AskHostToClose())
            Quit();
    }
    else if (IsForConstancyWindow(mode))
    {
        if (!PostPluginFinished(FindWindowA(kConstancyFrameClass, nullptr)))
            LogError("Couldn't get QmConst");
    }
    else
        kProgram.logUnhandledMode("'Close Plugin' called with unhandled mode '%d'", static_cast<int>(mode));
}

} // namespace omvi::usb
