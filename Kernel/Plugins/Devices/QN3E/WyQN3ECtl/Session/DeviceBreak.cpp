#include "Session/DeviceBreak.h"

#include "Base/ControlLog.h"
#include "Base/Items.h"

namespace omvi::ctl
{

DeviceBreak::DeviceBreak(const CQmNetData& packet)
{
    Read(packet, "Reason", reason);
    Read(packet, "Reaction", reaction);
    Read(packet, "DeviceID", deviceId);
}

void DeviceBreak::Log() const
{
    WriteControlLog(Level::Information, "ReqDeviceBreak: Reason:%i  Reaction:%i DeviceID:%i", reason, reaction,
                    deviceId);
}

const char* GetDeviceBreakEvent(const DeviceBreak& request, bool readyForTake)
{
    struct Rule
    {
        uint16_t reason;
        uint16_t reaction;
        const char* event;
    };
    constexpr Rule kWhileReady[] = {
        {DeviceBreak::kNotice, 4, "ReqDeviceBreakNoChange"},
        {DeviceBreak::kChillout, DeviceBreak::kTerminate, "ReqDeviceBreakTerminate"},
        {DeviceBreak::kSensorUnplugged, 2, "ReqDeviceBreakNoChange"},
        {DeviceBreak::kSensorUnplugged, 3, "ReqDeviceBreakNoChange"},
    };
    for (const Rule& rule : kWhileReady)
        if (readyForTake && rule.reason == request.reason && rule.reaction == request.reaction)
            return rule.event;
    return "ReqDeviceBreak";
}

} // namespace omvi::ctl
