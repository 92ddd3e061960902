#include "QmUtil.h"

#include "CallerText.h"

#include "Platform/Boundary.h"
#include "Platform/Module.h"
#include "Platform/Process.h"

namespace omvi
{
namespace
{

constexpr WORD kSwitchNumber = 1;
constexpr WORD kNoSwitch = 0xFFFF;
constexpr WPARAM kEnableCommand = 1001;
constexpr WPARAM kDisableCommand = 1002;

/// A program that someone else started is not ours to close.
bool startedHere = false;

HWND SwitchWindow()
{
    return FindWindowA("wcQmUCom", nullptr);
}

WORD SendCommand(WORD number, WPARAM command)
{
    const HWND window = number == kSwitchNumber ? SwitchWindow() : nullptr;
    return window ? LOWORD(SendMessageA(window, WM_COMMAND, command, 0)) : 0;
}

} // namespace

WORD WINAPI OpenSerialSwitch(HWND owner, const char* argument)
{
    if (!IsWindow(owner))
        return kNoSwitch;
    if (SwitchWindow())
        return kSwitchNumber;

    return ExportBoundary(kNoSwitch, [&] {
        std::string commandLine = Quoted(ModuleFolder(ThisModule()) + "qmucom.exe") + " -A1970";
        if (!util::TextOf(argument).empty())
            commandLine.append(" -B").append(argument);
        StartProcess(commandLine, {}, SW_SHOWMINNOACTIVE);
        startedHere = true;
        return kSwitchNumber;
    });
}

BOOL WINAPI CloseSerialSwitch(WORD number)
{
    if (number != kSwitchNumber)
        return FALSE;
    if (!startedHere)
        return TRUE;
    const HWND window = SwitchWindow();
    if (!window)
        return FALSE;
    PostMessageA(window, WM_CLOSE, 0, 0);
    startedHere = false;
    return TRUE;
}

WORD WINAPI EnableComNotification(WORD number, DWORD)
{
    return SendCommand(number, kEnableCommand);
}

WORD WINAPI DisableComNotification(WORD number)
{
    return SendCommand(number, kDisableCommand);
}

} // namespace omvi
