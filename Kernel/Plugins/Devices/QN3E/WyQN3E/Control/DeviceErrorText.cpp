#include "Control/DeviceErrorText.h"

#include "Log.h"
#include "Messages.h"
#include "Resource.h"

#include "WyQN3ECtl.h"

namespace omvi
{
namespace
{

struct ErrorText
{
    int32_t code;
    UINT textId;
};

// Codes given as numbers are reserved: the library does not raise them.
constexpr ErrorText kErrorTexts[] = {
    {QN3E_OK, IDS_INTERNAL_ERROR},
    {QN3E_E_GENERAL, 12000},
    {QN3E_E_PARAMETER, 12001},
    {0x400102, 12002},
    {0x400103, 12003},
    {QN3E_E_NO_REPLY, 12004},
    {QN3E_E_CONNECT, 12005},
    {0x400106, 12006},
    {QN3E_E_API_VERSION, 12007},
    {0x400108, 12008},
    {QN3E_E_COMMAND, 12009},
    {QN3E_E_SESSION_HANDLE, 12010},
    {QN3E_E_SERVICE_MODE, 12011},
    {QN3E_E_TIMEOUT, 12012},
    {QN3E_E_IMAGE_DENIED, 12013},
    {QN3E_E_EXPOSURE_DENIED, 12014},
    {0x400204, 12015},
    {0x400205, 12016},
    {0x400206, 12017},
    {QN3E_E_NO_RESCUE_IMAGE, 12018},
    {QN3E_E_RESCUE_STATE, 12019},
    {QN3E_E_DEVICE_NOT_READY, 12020},
    {0x40020B, 12022},
    {QN3E_E_UPDATE_RUNNING, 12023},
    {QN3E_E_UPDATE_DENIED, 12024},
    {QN3E_E_XML, 12025},
    {QN3E_E_STRINGLEN, IDS_INTERNAL_ERROR},
    {QN3E_I_PART_IMAGE, 20034},
    {QN3E_E_PROTOCOL + 106, 20035},
    {QN3E_E_PROTOCOL + 109, 20036},
};

} // namespace

std::string GetDeviceErrorText(int32_t code)
{
    for (const ErrorText& entry : kErrorTexts)
        if (entry.code == code)
            return Text(entry.textId);
    LogWarning("Unbekannter Fehlercode %d empfangen", code);
    return Text(IDS_INTERNAL_ERROR);
}

} // namespace omvi
