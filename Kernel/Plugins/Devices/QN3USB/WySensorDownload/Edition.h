#pragma once

#include <windows.h>

namespace omvi
{

/// All in which the two versions of the library differ.
struct Edition
{
    const char* defaultHost;
    bool keepsPartialFiles;
    /// The language of the messages.
    LANGID(WINAPI* language)();
};

extern const Edition kEdition;

} // namespace omvi
