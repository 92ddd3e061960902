#include "Update/UpdateVerb.h"

#include "Update/DlgInstallSource.h"
#include "Update/DlgSWUpdate.h"

namespace omvi
{

HRESULT DoSWUpdate(VerbContext& context)
{
    const OwnerDialog owner = context.MakeOwner();
    CDlgInstallSource source{context.devices};
    if (source.DoModal(owner.Window()) != IDOK)
        return kCancelled;
    CDlgSWUpdate{context, source.ImageFile()}.DoModal(owner.Window());
    return S_OK;
}

} // namespace omvi
