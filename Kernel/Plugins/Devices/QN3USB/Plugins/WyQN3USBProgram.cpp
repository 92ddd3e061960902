#include "PluginLog.h"
#include "Program.h"

#include "Common/Host/HostNames.h"

#include "WyQN3USB.h"

const omvi::usb::Program omvi::usb::kProgram{
    .generation = 0,
    .classId = CLSID_CWyQN3USB,
    .dispinterface = DIID_IWyQN3USB,
    .progId = "WyQN3USB.WyQN3USB",
    .mutexName = kFirstGenerationComponentId,
    .convertsToTemplate = true,
    .unreadableRequestText = "SetLastParameters: Couldn't load LastParams xml string.",
    .noRootText = "SetLastParameters: No XML root element.",
    .logUnhandledMode = LogError,
};
