#pragma once

#include "SourceLibraries.h"

#include <optional>

// The folder in which the last few takes are kept, so that an image outlives an application that loses it.

namespace omvi
{

/// "QmTwain" in VANTIRO's folder. Nothing when VANTIRO's registration names no folder.
std::optional<std::string> FindRingFolder();

/// How many images the folder is to keep.
int ReadBufferSize();

/// Writes the image under its date and time and, if the folder is then overfull, deletes its oldest one.
bool SaveImage(const SourceLibraries& libraries, FIO_ImageRecord record, const std::string& folder, int bufferSize);

} // namespace omvi
