#pragma once

// The TWAIN interface. Link PlatformTwain.

#include <windows.h>

// A source exports its entry point through its .def file.
#undef DECLSPEC_EXPORT
#define DECLSPEC_EXPORT
#include <twain.h>
