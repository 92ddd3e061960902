#pragma once

#include "Control/QN3E_API.h"
#include "VerbContext.h"

namespace omvi
{

/// Saves the device's protocol of its updates in the update log folder, below a heading that names the device, and
/// returns the file. The protocol as it came stays beside it, with ".bak" appended.
std::optional<std::string> FetchUpdateProtocol(const VerbContext& context, CQN3E_API& api);

} // namespace omvi
