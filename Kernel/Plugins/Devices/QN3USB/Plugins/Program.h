#pragma once

#include "Platform/Com.h"

namespace omvi::usb
{

/// All in which the two plug-in programs differ, apart from their resources.
struct Program
{
    int generation;
    const CLSID& classId;
    const IID& dispinterface;
    const char* progId;
    const char* mutexName;
    /// Whether it turns a standard request into a template request for the hosts that cannot ask for one.
    bool convertsToTemplate;

    const char* unreadableRequestText;
    const char* noRootText;
    bool (*logUnhandledMode)(const char* format, ...);
};

/// Defined in the one source file that each program has to itself.
extern const Program kProgram;

} // namespace omvi::usb
