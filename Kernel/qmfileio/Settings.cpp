#include "Settings.h"

#include "Common/Dib/DibPair.h"
#include "Guarded.h"
#include "ImagingTools.h"
#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "Platform/Path.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

constexpr WORD kOldestVersion = 259;
constexpr char kIniName[] = "qmfiledb.ini";
constexpr char kSection[] = "Location";

struct ReadOnlySetting
{
    const char* key;
    UINT defaultTextId;
    bool Settings::*value;
};

constexpr ReadOnlySetting kReadOnlySettings[] = {
    {"ForceReadOnlyOnCreate", 1, &Settings::readOnlyOnCreate},
    {"ForceReadOnlyOnRead", 2, &Settings::readOnlyOnRead},
    {"ForceReadOnlyOnUpdate", 3, &Settings::readOnlyOnUpdate},
};

/// The file beside the library counts only if it names the host's database.
IniFile FindIniFile()
{
    const std::string folder = ModuleFolder(ThisModule());
    const IniFile beside{folder + kIniName};
    return beside.ReadText(kSection, "ODBCSrc").empty() ? IniFile{FolderOf(TrimRight(folder, "\\")) + kIniName}
                                                        : beside;
}

Settings LoadSettings()
{
    const IniFile ini = FindIniFile();
    Settings settings;
    for (const auto& [key, defaultTextId, value] : kReadOnlySettings)
        settings.*value = ini.ReadInt(kSection, key, LeadingInt(LoadResourceText(ThisModule(), defaultTextId))) != 0;
    return settings;
}

} // namespace

Settings& CurrentSettings()
{
    static Settings settings = LoadSettings();
    return settings;
}

void ApplyAutomaticReduction(HGLOBAL header, HGLOBAL bits)
{
    if (CurrentSettings().reduceTo8Bits)
        ReduceTo8Bits(header, bits);
}

BOOL WINAPI FIO_CheckVersion(WORD requested, WORD* mine)
{
    if (mine)
        *mine = kQmFileIoVersion;
    return Guarded([&] {
               Require(requested >= kOldestVersion && requested <= kQmFileIoVersion, FileIoError::kBadArgument);
               // Callers of the older versions know no 16-bit images.
               if (requested < kQmFileIoVersion)
                   CurrentSettings().reduceTo8Bits = true;
               Require(ImagingToolsAreCompatible(), FileIoError::kBadArgument);
           }) == FileIoError::kNone;
}

BOOL WINAPI FIO_SetValue(LPCSTR section, LPCSTR key, LPCSTR value)
{
    if (!section || !key || !value || !EqualsIgnoreCase(section, kSection))
        return FALSE;
    for (const ReadOnlySetting& setting : kReadOnlySettings)
        if (EqualsIgnoreCase(key, setting.key))
            return Guarded([&] { CurrentSettings().*setting.value = LeadingInt(value) != 0; }) == FileIoError::kNone;
    return FALSE;
}

BOOL WINAPI FIO_SetAutoLUTTrafo(BOOL on)
{
    Guarded([&] { CurrentSettings().reduceTo8Bits = on; });
    return on;
}

} // namespace omvi
