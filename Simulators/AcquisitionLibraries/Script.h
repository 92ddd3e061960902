#pragma once

#include "Platform/File.h"
#include "Platform/IniFile.h"
#include "Platform/Module.h"

// The stand-ins for VANTIRO's acquisition libraries are told what to do by one file in their folder, and write what is
// asked of them into another.

namespace omvi::acquisition
{

/// A key with the name of a function is that function's answer. The keys that shape the take are in QmModCh.cpp.
inline constexpr char kScriptFile[] = "StandIns.ini";
inline constexpr char kScriptSection[] = "Script";
/// A line for each call.
inline constexpr char kJournalFile[] = "StandIns.log";

inline std::string ToldText(const std::string& key, const std::string& otherwise)
{
    return IniFile{ModuleFolder(ThisModule()) + kScriptFile}.ReadText(kScriptSection, key, otherwise);
}

inline int Told(const std::string& key, int otherwise)
{
    return std::stoi(ToldText(key, std::to_string(otherwise)));
}

/// Notes a call and gives its answer.
inline WORD Answer(const std::string& function, const std::string& arguments, WORD otherwise = 0)
{
    File::Append(ModuleFolder(ThisModule()) + kJournalFile).Write(AsBytes(function + "(" + arguments + ")\n"));
    return static_cast<WORD>(Told(function, otherwise));
}

} // namespace omvi::acquisition
