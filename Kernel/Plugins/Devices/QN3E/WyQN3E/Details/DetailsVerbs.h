#pragma once

#include "VerbContext.h"

namespace omvi
{

/// These fetch the device's description of itself and open it as a text file.
HRESULT ShowDetails(VerbContext& context);
HRESULT ShowDetailsExt(VerbContext& context);

} // namespace omvi
