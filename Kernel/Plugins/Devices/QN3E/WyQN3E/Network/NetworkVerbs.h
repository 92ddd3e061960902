#pragma once

#include "VerbContext.h"

namespace omvi
{

HRESULT ConfigureName(VerbContext& context);
HRESULT ConfigureNetwork(VerbContext& context);
/// Waits for a device that has no network configuration yet, gives it one and registers it.
HRESULT AddNewModality(VerbContext& context);
HRESULT DeleteModality(VerbContext& context);

} // namespace omvi
