#include "Platform/Module.h"

#include "Platform/Encoding.h"
#include "Platform/Path.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace omvi
{

HMODULE ThisModule()
{
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

const IMAGE_NT_HEADERS& ModuleHeaders(HMODULE module)
{
    const auto* image = reinterpret_cast<const std::byte*>(module);
    return *reinterpret_cast<const IMAGE_NT_HEADERS*>(image +
                                                      reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
}

std::string ModulePath(HMODULE module)
{
    char path[4 * MAX_PATH];
    return {path, GetModuleFileNameA(module, path, sizeof path)};
}

std::string ModuleFolder(HMODULE module)
{
    return FolderOf(ModulePath(module));
}

std::string ProgramFolder()
{
    return ModuleFolder(nullptr);
}

std::string LoadResourceText(HMODULE module, UINT id)
{
    // Given no room, LoadString hands out a pointer into the table.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
    return ToAnsi({text, static_cast<size_t>(length)});
}

ByteView LoadResourceBytes(HMODULE module, LPCSTR type, LPCSTR name)
{
    const HRSRC resource = FindResourceA(module, name, type);
    if (!resource)
        return {};
    return {static_cast<const std::byte*>(LockResource(LoadResource(module, resource))),
            SizeofResource(module, resource)};
}

} // namespace omvi
