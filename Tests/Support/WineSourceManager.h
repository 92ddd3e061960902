#pragma once

#include <string>

// Wine's own TWAIN source manager, as the test workstation has it.

namespace omvi
{

/// Wine's twain_32.dll for a process of this build. A 32-bit application finds it in the Windows folder, as on Windows.
/// A 64-bit workstation keeps Wine's 32-bit one there, as 64-bit Windows keeps its own, and the 64-bit one in the
/// system folder.
std::string WineSourceManagerPath();

/// Wine's source manager knows its sources by name and looks for them in a folder of the process's size: twain_32 in a
/// 32-bit process, twain_64 in a 64-bit one. This frees the place of one of them and has Wine load the file that is
/// copied there as it is, so that a source of ours is loaded as that one.
std::string FreeWineSourcePlace();

} // namespace omvi
