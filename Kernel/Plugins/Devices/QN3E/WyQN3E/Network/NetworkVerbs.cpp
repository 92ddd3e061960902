#include "Network/NetworkVerbs.h"

#include "Log.h"
#include "Messages.h"
#include "Network/DlgBootservice.h"
#include "Network/DlgConfigureComponent.h"
#include "Network/DlgConfigureComponentBootservice.h"
#include "Network/DlgNetworkName.h"
#include "Resource.h"

namespace omvi
{

HRESULT ConfigureName(VerbContext& context)
{
    const std::string& deviceId = context.request.deviceId;
    const std::optional<std::string> name = context.devices.GetModalityDisplay(deviceId);
    if (!name)
        return E_FAIL;
    const OwnerDialog owner = context.MakeOwner();
    CDlgNetworkName dialog{context, *name};
    return dialog.DoModal(owner.Window()) == IDOK ? context.devices.SetModalityDisplay(deviceId, dialog.Name())
                                                  : kCancelled;
}

HRESULT ConfigureNetwork(VerbContext& context)
{
    const OwnerDialog owner = context.MakeOwner();
    return CDlgConfigureComponent{context}.DoModal(owner.Window()) == IDOK ? S_OK : kCancelled;
}

HRESULT AddNewModality(VerbContext& context)
{
    const OwnerDialog owner = context.MakeOwner();
    CQN3E_API api{context.devices};
    CDlgBootservice search{context, api};
    if (search.DoModal(owner.Window()) != IDOK)
        return search.IsCancelled() ? kCancelled : E_FAIL;

    CDlgConfigureComponentBootservice configuration{context, api, search.FoundDevice()};
    const int end = configuration.DoModal(owner.Window());
    api.Disconnect();
    if (end != IDOK)
    {
        LogWarning("Adding new device via bootservice wasn't finished.");
        return configuration.IsCancelled() ? kCancelled : E_FAIL;
    }

    const NetworkInfo& device = configuration.Device();
    if (const HRESULT added = context.devices.AddNewDevice(device.mac, device.name, device.ip); FAILED(added))
        return ShowErrorText(added, IDS_DEVICE_NOT_ADDED, owner.Window());
    ShowMessage(owner.Window(), IDS_DEVICE_ADDED, MB_ICONINFORMATION);
    return S_OK;
}

HRESULT DeleteModality(VerbContext& context)
{
    return context.devices.DeleteModality(context.request.deviceId);
}

} // namespace omvi
