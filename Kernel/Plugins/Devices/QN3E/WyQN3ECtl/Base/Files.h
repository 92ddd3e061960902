#pragma once

// File access for code that reports a failure in its own words.

#include "Platform/Bytes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace omvi::ctl
{

/// Joins them with a backslash unless the folder ends with one.
std::string PathIn(const std::string& folder, const std::string& name);

/// One level deep: a missing parent shows when a file is written.
void MakeFolder(const std::string& folder);

/// Whether Windows takes a file name for a device such as NUL or COM1, which it does with any extension.
bool IsDeviceName(std::string_view fileName);

/// True only when every byte was written and the file was closed without an error.
bool TryWriteFile(const std::string& path, std::initializer_list<ByteView> pieces);

std::optional<Bytes> TryReadFile(const std::string& path);

/// Shorter than `length` where the file ends.
std::optional<Bytes> TryReadFilePart(const std::string& path, uint32_t offset, uint32_t length);

} // namespace omvi::ctl
