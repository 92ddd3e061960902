#pragma once

#include "Platform/Bytes.h"

#include <cstdint>
#include <string>

namespace omvi
{

inline constexpr size_t kMakroNameSize = 32;

struct Makro
{
    uint16_t id = 0;
    std::string name;
    ByteView data; ///< empty for a deleted makro
};

/// A file of any kind with named blocks behind it: its own content, the blocks, a gap, and last the directory.
/// It refers to the file's bytes.
struct MakroFile
{
    ByteView content;
    std::vector<Makro> makros;
    uint16_t usedCount = 0;    ///< as the directory states it
    size_t directoryStart = 0; ///< the directory never moves towards the start, so the file never shrinks

    /// Null for an identifier that names no entry.
    Makro* Find(uint16_t id);

    /// Returns the new makro's identifier.
    uint16_t Add(std::string name, ByteView data);

    /// The makros that hold data.
    std::vector<Makro> Used() const;
};

/// Fails with `kNoMakros` for a file without a directory, and with `kReadFailed` for a damaged one.
MakroFile ParseMakroFile(ByteView file);

/// The same, but a file without a directory is given an empty one.
MakroFile ParseOrStartMakroFile(ByteView file);

Bytes EncodeMakroFile(const MakroFile& file);

} // namespace omvi
