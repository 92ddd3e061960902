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

/// Global blocks, COM's strings and arrays, and whatever Wine keeps for itself. What Wine's common controls 6 lose
/// with each control that is destroyed is left out, those of its own message boxes included: a static control's
/// record once it has been given a font, and a multiline edit control's attributes of the characters of a text that
/// wrapped. No program can give them back.
size_t SystemHeapBytes();

/// The same with nothing left out, against which what is left out can be shown.
size_t AllSystemHeapBytes();

} // namespace omvi
