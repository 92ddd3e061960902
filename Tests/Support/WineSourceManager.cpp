#include "Tests/Support/WineSourceManager.h"

#include "Platform/File.h"
#include "Platform/Path.h"
#include "Platform/RegistryKey.h"

namespace omvi
{
namespace
{

constexpr bool k32Bits = sizeof(void*) == 4;

std::string SystemFolder()
{
    char folder[MAX_PATH];
    return AsFolder({folder, GetSystemDirectoryA(folder, sizeof folder)});
}

} // namespace

std::string WineSourceManagerPath()
{
    return (k32Bits ? WindowsFolder() : SystemFolder()) + "twain_32.dll";
}

std::string FreeWineSourcePlace()
{
    const std::string place = WindowsFolder() + (k32Bits ? "twain_32" : "twain_64") + "\\sane.ds";
    DeleteFileA(place.c_str());
    RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides").WriteText("sane.ds", "native");
    return place;
}

} // namespace omvi
