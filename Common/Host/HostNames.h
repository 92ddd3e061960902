#pragma once

#include <windows.h>

// The names by which VANTIRO and its companions are found.

namespace omvi
{

inline constexpr CLSID kVantiroClassId{0x6C1B7E52, 0x3A94, 0x4F0D, {0x9B, 0x27, 0x51, 0xE8, 0xD4, 0x0A, 0xC6, 0x13}};

inline constexpr char kVantiroProgId[] = "VANTIROWY.Application";
inline constexpr char kOptionsManagerProgId[] = "VANTIROWY.OptionsManager";
inline constexpr char kTextServerProgId[] = "VANTIROWY.MurmeloServer";
inline constexpr char kTelmaqProgId[] = "QmTelmaq.Application";

inline constexpr char kMainFrameClass[] = "MdiXFrameClass";
inline constexpr char kConstancyFrameClass[] = "MdiXFrameConstClass";

/// Commands for the constancy-test window. With the first, lParam is a global atom that holds an image file's path.
inline constexpr WORD kConstancyImageCommand = 2634;
inline constexpr WORD kConstancyEndCommand = 2635;

/// The plug-ins' component in the options store. The id only looks like a GUID and is never parsed.
inline constexpr char kComponentId[] = "{4VAR6033-0060-487o-8494-5RI5D024U963}";
inline constexpr char kComponentName[] = "OMVIDuzu";

/// The plug-in of the first USB generation has a component of its own.
inline constexpr char kFirstGenerationComponentId[] = "{477477A5-F794-41EB-AD64-3E9C24096683}";
inline constexpr char kFirstGenerationComponentName[] = "QN3";

} // namespace omvi
