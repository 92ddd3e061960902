#pragma once

#include "Platform/VersionInfo.h"

#include <string>

namespace omvi
{

/// "2.1", "2.1.4" or "2.1.0.7": without the zeros at the end.
std::string LongVersionText(const VersionInfo::Numbers& version);

/// The long text of a file's product version; empty when it has none.
std::string ProductVersionText(const std::string& path);

/// "2.1", or "2.14" with the build: one digit of each number, as it is stamped on images.
std::string ShortVersionText(const VersionInfo::Numbers& version, bool withBuild);

} // namespace omvi
