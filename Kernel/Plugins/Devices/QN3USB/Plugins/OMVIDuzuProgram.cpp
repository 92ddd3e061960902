#include "PluginLog.h"
#include "Program.h"

#include "Common/Host/HostNames.h"

#include "OMVIDuzu.h"

const omvi::usb::Program omvi::usb::kProgram{
    .generation = 1,
    .classId = CLSID_CPluginOMVIDuzu,
    .dispinterface = DIID_IOMVIDuzu,
    .progId = "OMVIPLUS.OMVIPLUS",
    .mutexName = kComponentId,
    .convertsToTemplate = false,
    .unreadableRequestText = "Couldn't load LastParams xml string.",
    .noRootText = "Couldn't get XML root element.",
    .logUnhandledMode = LogWarning,
};
