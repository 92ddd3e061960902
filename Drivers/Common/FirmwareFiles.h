#pragma once

#include "Platform/Bytes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace omvi
{

/// At most `limit` bytes of a file that nobody is writing to; none when it cannot be read.
std::optional<Bytes> ReadFirmwareFile(const std::string& path, size_t limit = INT32_MAX);

/// The version in an image file's header; 0 for a file that cannot be read or is no such image.
uint16_t ReadImageFileVersion(const std::string& path);

/// A firmware file among this module's resources; empty when the build was not given it.
ByteView EmbeddedFirmware(uint16_t id);

/// Deletes even a read-only file. True also when there was none.
bool DeleteFileIfPresent(const std::string& path);

} // namespace omvi
