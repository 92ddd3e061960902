#pragma once

#include "Platform/Bytes.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include <windows.h>

namespace omvi::host
{

inline constexpr char kProgramFolder[] = "C:\\VANTIRO\\";
inline constexpr char kDataFolder[] = "C:\\VANTIRO\\Data\\";
inline constexpr char kSensorFolder[] = "C:\\VANTIRO\\Data\\Sensors\\";
inline constexpr char kComponentFolder[] = "C:\\VANTIRO\\Plugins\\OMVIDuzu\\";
inline constexpr char kFirstGenerationFolder[] = "C:\\VANTIRO\\Plugins\\QN3\\";

struct Patient
{
    std::string firstName = "Erika";
    std::string lastName = "M\xFCller";
    SYSTEMTIME dateOfBirth{.wYear = 1964, .wMonth = 8, .wDay = 12};
    std::string externalId = "P-1042";
};

/// An image that was handed over. Its rows are as they came: bottom row first.
struct Image
{
    long width = 0;
    long height = 0;
    short bitCount = 0;
    Bytes pixels;
    Bytes palette;
    /// "Title", "Kind", "Region", "Date", "Make", "Hardware", "Software", "AutoCorr", "XRayParam", "XPelsPerMeter",
    /// "YPelsPerMeter" and the named texts such as "WyPostProcessing".
    std::map<std::string, std::string> properties;
};

struct ImageWindow
{
    RECT area{};
    std::string kind;
    std::string title;
    long zoom = 0;
    std::optional<Image> image;
};

/// A call that one of the host's objects received, such as "Application.NotifyImages" with "1130", "0", "1", "object".
struct Call
{
    std::string member;
    std::vector<std::string> arguments;
};

/// How a member turns its callers down, doing nothing.
struct Refusal
{
    /// What the member returns, or with `raised` the code of the automation error that it raises.
    HRESULT status = E_FAIL;
    bool raised = false;
};

/// A WM_COMMAND that the constancy-test window received, with the path in its atom if it came with one.
struct ConstancyCommand
{
    int id = 0;
    std::string path;
};

/// All that the host knows: what a test sets up, and what the host has been told since.
struct HostState
{
    std::string version = "2.5";
    bool examIsOpen = true;
    std::optional<Patient> patient = Patient{};
    long extraHeight = 40;
    long rightLimit = 900;
    long bottomLimit = 600;
    std::optional<size_t> selectedWindow;

    /// The options with plain names. Those of the form "file/section/key" are in that INI file.
    std::map<std::string, std::string> options{{"VantiroPath", kProgramFolder}, {"DBDataPath", kDataFolder}};

    /// By module, text id and language.
    std::map<std::tuple<std::string, long, long>, std::string> texts;
    /// By source text and language.
    std::map<std::pair<std::string, long>, std::string> translations;

    /// By member name, as in `Call`.
    std::map<std::string, Refusal> refusals;

    std::deque<ImageWindow> windows;
    std::vector<Call> calls;
    std::vector<ConstancyCommand> constancyCommands;
};

} // namespace omvi::host
