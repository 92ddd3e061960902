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
    /// Whether a message belongs to the window that is active. Otherwise it has none: the caller's thread has no main
    /// window that the library could know of.
    bool messagesOwnedByActiveWindow;
};

extern const Edition kEdition;

} // namespace omvi
