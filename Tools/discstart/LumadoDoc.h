#pragma once

#include "CommandText.h"
#include "TargetQueue.h"

namespace omvi::discstart
{

/// The page with which the program starts.
class CLumadoDoc
{
public:
    /// The start page of the settings.
    static CLumadoDoc OnNewDocument(const Medium& medium);

    /// The page file of the command line, with the language and the steps that were left before a restart. Throws
    /// `Win32Error` when the file does not turn up.
    static CLumadoDoc OnOpenDocument(const CLumadoCommandLineInfo& commandLine, Medium& medium, CTargetQueue& queue,
                                     const Timings& timings);

    std::string pathName;
};

/// The command line that makes `OnOpenDocument` go on with a list of steps.
std::string ResumeCommand(const Medium& medium, const std::string& targets);

} // namespace omvi::discstart
