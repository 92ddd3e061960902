#pragma once

#include "Machine.h"
#include "Medium.h"
#include "StepVersion.h"

#include <vector>

// The install steps that the sections of the settings file describe.

namespace omvi::discstart
{

/// One step, with its placeholders expanded.
struct CTarget
{
    /// Nothing when the link or name stands for no step.
    static std::optional<CTarget> Read(const Medium& medium, const std::string& text);

    /// Whether the file version or the registry say that what it installs is there.
    bool IsAlreadyDone() const;

    /// What the shell is to open, for a step that runs no program.
    std::optional<std::string> Document() const;

    std::string CommandLine() const;

    std::string name;
    std::string cmdLine;
    std::string params;
    std::string friendlyName;
    std::string pre;
    std::string post;
    std::string checkVerDll;
    CStepVersion requiredVersion;
    std::string checkVerRegKey;
    std::string checkVerRegValue;
    bool ignoreRet = false;
    bool silent = false;
};

/// The last component of a link's path if that names a step, else the whole path.
std::string GetStepName(const Medium& medium, std::string text);

/// A step behind all its Pre steps, in the order in which they run. Empty when one of them does not exist or is among
/// its own Pre steps.
std::vector<CTarget> PlanStep(const Medium& medium, const std::string& text);

bool IsValidStep(const Medium& medium, const std::string& text);

/// Whether the user has the rights, and Windows the version, that a step asks for.
bool CheckStepAdmin(const Medium& medium, const Machine& machine, const std::string& name);
bool CheckStepOS(const Medium& medium, const Machine& machine, const std::string& name);

} // namespace omvi::discstart
