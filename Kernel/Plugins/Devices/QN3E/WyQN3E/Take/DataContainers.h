#pragma once

// A data container is the folder into which the device control library writes the raw images of one take. It is named
// after the take's time.

#include <optional>
#include <string>

namespace omvi
{

/// The new folder. None when it cannot be made or exists already: two takes never share one.
std::optional<std::string> CreateDataContainer(const std::string& root);

/// Deletes all but the newest `keep` containers, and nothing else that lies in `root`. False when one would not go.
bool CleanUpDataContainers(const std::string& root, int keep);

} // namespace omvi
