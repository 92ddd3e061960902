#include "Target.h"

#include "Platform/File.h"
#include "Platform/Process.h"
#include "Platform/Text.h"

#include "RegistryText.h"

#include <algorithm>

namespace omvi::discstart
{
namespace
{

constexpr std::string_view kOpenPrefix = "open ";

std::pair<HKEY, std::string> SplitRoot(const std::string& key)
{
    const std::pair<std::string_view, HKEY> roots[] = {
        {"HKEY_CLASSES_ROOT\\", HKEY_CLASSES_ROOT},     {"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE},   {"HKEY_USERS\\", HKEY_USERS},
        {"HKEY_CURRENT_CONFIG\\", HKEY_CURRENT_CONFIG},
    };
    for (const auto& [prefix, root] : roots)
        if (key.starts_with(prefix))
            return {root, key.substr(prefix.size())};
    return {HKEY_LOCAL_MACHINE, key};
}

bool FileIsRecent(const CTarget& step)
{
    return !step.checkVerDll.empty() && step.requiredVersion > CStepVersion{} &&
           CStepVersion::ReadFromFile(step.checkVerDll) >= step.requiredVersion;
}

bool RegistryIsRecent(const CTarget& step)
{
    if (step.checkVerRegKey.empty())
        return false;
    const auto [root, key] = SplitRoot(step.checkVerRegKey);
    const std::optional<std::string> value = ReadRegString(root, key, step.checkVerRegValue);
    return value && (step.checkVerRegValue.empty() || CStepVersion::Parse(*value) >= step.requiredVersion);
}

/// `dependents` are the steps that wait for this one.
bool AppendWithPreSteps(std::vector<CTarget>& plan, const Medium& medium, const std::string& text,
                        std::vector<std::string> dependents)
{
    const std::optional<CTarget> step = CTarget::Read(medium, text);
    if (!step || std::ranges::count(dependents, ToLower(step->name)) > 0)
        return false;
    dependents.push_back(ToLower(step->name));
    if (!step->pre.empty())
        for (const std::string& pre : Split(step->pre, ';'))
            if (!AppendWithPreSteps(plan, medium, pre, dependents))
                return false;
    plan.push_back(*step);
    return true;
}

bool IsSet(const Medium& medium, const std::string& step, const char* key)
{
    return medium.Settings().ReadInt(step, key, 0) != 0;
}

bool IsStep(const Medium& medium, const std::string& name)
{
    return !medium.Settings().ReadText(name, "CmdLine").empty();
}

} // namespace

std::optional<CTarget> CTarget::Read(const Medium& medium, const std::string& text)
{
    const std::string name = GetStepName(medium, text);
    if (!IsStep(medium, name))
        return std::nullopt;
    const auto expanded = [&](const char* key) {
        return medium.ExpandPlaceholders(medium.Settings().ReadText(name, key));
    };
    return CTarget{.name = name,
                   .cmdLine = expanded("CmdLine"),
                   .params = expanded("Params"),
                   .friendlyName = expanded("FriendlyName"),
                   .pre = expanded("Pre"),
                   .post = expanded("Post"),
                   .checkVerDll = expanded("CheckVerDll"),
                   .requiredVersion = CStepVersion::Parse(medium.Settings().ReadText(name, "CheckVerReq")),
                   .checkVerRegKey = expanded("CheckVerRegKey"),
                   .checkVerRegValue = expanded("CheckVerRegValue"),
                   .ignoreRet = IsSet(medium, name, "IgnoreRet"),
                   .silent = IsSet(medium, name, "Silent")};
}

bool CTarget::IsAlreadyDone() const
{
    return FileIsRecent(*this) || RegistryIsRecent(*this);
}

std::optional<std::string> CTarget::Document() const
{
    return cmdLine.starts_with(kOpenPrefix) ? std::optional{cmdLine.substr(kOpenPrefix.size())} : std::nullopt;
}

std::string CTarget::CommandLine() const
{
    // Without quotes Windows would first try "C:\Program" for a file in "C:\Program Files".
    const std::string program = FileExists(cmdLine) ? Quoted(cmdLine) : cmdLine;
    return params.empty() ? program : program + ' ' + params;
}

std::string GetStepName(const Medium& medium, std::string text)
{
    if (text.ends_with('/'))
        text.pop_back();
    const std::string last = text.substr(text.rfind('\\') + 1);
    return IsStep(medium, last) ? last : text;
}

std::vector<CTarget> PlanStep(const Medium& medium, const std::string& text)
{
    std::vector<CTarget> plan;
    return AppendWithPreSteps(plan, medium, text, {}) ? plan : std::vector<CTarget>{};
}

bool IsValidStep(const Medium& medium, const std::string& text)
{
    return !PlanStep(medium, text).empty();
}

bool CheckStepAdmin(const Medium& medium, const Machine& machine, const std::string& name)
{
    return !IsSet(medium, name, "CheckAdmin") || machine.IsUserAdmin();
}

bool CheckStepOS(const Medium& medium, const Machine& machine, const std::string& name)
{
    const std::optional<WindowsVersion> version = machine.Version();
    return (!IsSet(medium, name, "CheckOSVantiro") || (version && IsOSReadyForVantiro(*version))) &&
           (!IsSet(medium, name, "CheckOSSQL") || (version && IsOSReadyForSQL(*version)));
}

} // namespace omvi::discstart
