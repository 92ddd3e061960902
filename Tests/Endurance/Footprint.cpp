#include "Footprint.h"

#include "Platform/Library.h"
#include "Platform/Win32Error.h"
#include "Tests/Support/Waiting.h"

#include <algorithm>
#include <array>

#include <tlhelp32.h>

namespace omvi::endurance
{
namespace
{

constexpr char kGaugePath[] = "C:\\Simulators\\Gauge.dll";
constexpr int kReadings = 8;
constexpr DWORD kPauseMilliseconds = 200;

/// Where a process has an export of a library that both it and this process have loaded.
LPTHREAD_START_ROUTINE AddressIn(DWORD processId, const char* library, const char* name)
{
    const HMODULE own = GetModuleHandleA(library);
    const auto offset = reinterpret_cast<BYTE*>(GetProcAddress(own, name)) - reinterpret_cast<BYTE*>(own);
    const Handle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId)};
    MODULEENTRY32 module{.dwSize = sizeof module};
    for (BOOL found = Module32First(snapshot.Get(), &module); found; found = Module32Next(snapshot.Get(), &module))
        if (lstrcmpiA(module.szModule, library) == 0)
            return reinterpret_cast<LPTHREAD_START_ROUTINE>(module.modBaseAddr + offset);
    throw std::runtime_error{std::string{"the process has not loaded "} + library};
}

/// Calls a function in a process with a copy of `argument`, and brings back what it has made of it.
template <class Argument>
void CallIn(DWORD processId, LPTHREAD_START_ROUTINE function, Argument& argument)
{
    const Handle process{OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId)};
    void* const copy = VirtualAllocEx(process.Get(), nullptr, sizeof argument, MEM_COMMIT, PAGE_READWRITE);
    const ScopeExit free{[&] { VirtualFreeEx(process.Get(), copy, 0, MEM_RELEASE); }};
    if (!WriteProcessMemory(process.Get(), copy, &argument, sizeof argument, nullptr))
        ThrowLastError("Cannot write to process", std::to_string(processId));

    const Handle thread{CreateRemoteThread(process.Get(), nullptr, 0, function, copy, 0, nullptr)};
    WaitUntil("the gauge", [&] { return WaitForSingleObject(thread.Get(), kPauseMilliseconds) == WAIT_OBJECT_0; });
    if (!ReadProcessMemory(process.Get(), copy, &argument, sizeof argument, nullptr))
        ThrowLastError("Cannot read from process", std::to_string(processId));
}

} // namespace

Footprint FootprintOf(DWORD processId)
{
    static const Library gauge = Library::LoadFrom(kGaugePath);
    auto path = std::to_array(kGaugePath);
    CallIn(processId, AddressIn(processId, "kernel32.dll", "LoadLibraryA"), path);
    const LPTHREAD_START_ROUTINE measure = AddressIn(processId, "Gauge.dll", "MeasureFootprint");

    Footprint least;
    CallIn(processId, measure, least);
    for (int i = 1; i < kReadings; ++i)
    {
        Sleep(kPauseMilliseconds);
        Footprint reading;
        CallIn(processId, measure, reading);
        for (const Figure& figure : kFigures)
            least.*figure.value = std::min(least.*figure.value, reading.*figure.value);
    }
    return least;
}

} // namespace omvi::endurance
