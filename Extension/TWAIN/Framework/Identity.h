#pragma once

#include "Platform/Twain.h"

#include <string>

namespace omvi
{

/// An entry of the source's string table.
std::string SourceText(UINT id);

std::string VersionText();

/// How the source introduces itself, as yet without an Id.
TW_IDENTITY SourceIdentity();

} // namespace omvi
