#pragma once

#include <cstddef>

// What this process holds at the moment, for finding leaks.

namespace omvi
{

/// Without the workers that COM starts and ends as it likes.
size_t CountThreads();

size_t CountKernelHandles();

/// Its windows, and its bitmaps, brushes, fonts and the like.
size_t CountGuiHandles();

/// What `new` and `malloc` have handed out, in all modules that are built here. Wine's own use another heap.
size_t RuntimeHeapBytes();

/// Global blocks, COM's strings and arrays, and whatever Wine keeps for itself. Blocks of 24 bytes are left out: Wine
/// loses one with each control that shows a picture, those of its own message boxes included.
size_t SystemHeapBytes();

} // namespace omvi
