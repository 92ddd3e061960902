#pragma once

#include "VerbContext.h"

namespace omvi
{

/// Lets the user choose an update image and update the device from it. How that went is shown in the dialog only.
HRESULT DoSWUpdate(VerbContext& context);

} // namespace omvi
