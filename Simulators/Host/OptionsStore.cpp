#include "Common/Host/HostNames.h"
#include "Platform/IniFile.h"
#include "Platform/Text.h"
#include "Simulators/Host/HostObject.h"

namespace omvi::host
{
namespace
{

struct IniOption
{
    IniFile file;
    std::string section;
    std::string key;
};

/// Takes "file/section/key" apart. A file without a folder is in the host's.
std::optional<IniOption> AsIniOption(const std::string& name)
{
    const std::vector<std::string> pieces = Split(name, '/');
    if (pieces.size() != 3)
        return std::nullopt;
    const bool hasFolder = pieces[0].find('\\') != name.npos;
    return IniOption{IniFile{(hasFolder ? "" : kProgramFolder) + pieces[0]}, pieces[1], pieces[2]};
}

class OptionsStore : public HostObject
{
public:
    explicit OptionsStore(SharedState& shared) : HostObject{shared, "Options"} {}

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {1, "GetText", &OptionsStore::GetText},
            {2, "GetNumber", &OptionsStore::GetNumber},
            {3, "ComponentFolder", &OptionsStore::GetComponentFolder},
            {4, "SetText", &OptionsStore::Set},
            {5, "SetNumber", &OptionsStore::Set},
        };
        return kMembers;
    }

    std::string GetText(const std::string& name, const std::string& fallback) const
    {
        if (const auto option = AsIniOption(name))
            return option->file.ReadText(option->section, option->key, fallback);
        return State().options.contains(name) ? State().options[name] : fallback;
    }

    long GetNumber(const std::string& name, long fallback) const
    {
        return LeadingInt(GetText(name, std::to_string(fallback)));
    }

    std::string GetComponentFolder(const std::string& id, const std::string& name) const
    {
        if (id == kFirstGenerationComponentId && name == kFirstGenerationComponentName)
            return kFirstGenerationFolder;
        return id == kComponentId && name == kComponentName ? kComponentFolder : "";
    }

    Scode Set(const std::string& name, const std::string& value)
    {
        return {WriteOption(State(), name, value) ? S_OK : E_FAIL};
    }
};

} // namespace

bool WriteOption(HostState& state, const std::string& name, const std::string& value)
{
    if (const auto option = AsIniOption(name))
        return option->file.WriteText(option->section, option->key, value);
    state.options[name] = value;
    return true;
}

Dispatch MakeOptionsStore(SharedState& shared)
{
    return Make<OptionsStore>(shared);
}

} // namespace omvi::host
