#pragma once

#include "AutoPost.h"
#include "Common/Image/Take.h"

// The RURAVEVAREZERA text of a take. It only looks like XML: its readers expect it byte for byte as it is, with bare
// attribute values, no escaping and no blank in "<HWdt:dt".

namespace omvi
{

std::string DescribeTake(const tagTAKE& take, const AutoPostSettings& settings, const SYSTEMTIME& created);

/// The classic take type that a description names; empty when it has no TYPE.
std::string DescribedTakeType(std::string_view description);

} // namespace omvi
