#include "ShellFolders.h"

#include "Platform/Com.h"
#include "Platform/Encoding.h"
#include "Platform/Handle.h"
#include "Platform/Path.h"

#include "InstallFolders.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace omvi::discstart
{
namespace
{

OMVI_OWNER(ItemList, LPITEMIDLIST, CoTaskMemFree);

/// Empty for what is not in the file system.
std::string PathOf(const ItemList& item)
{
    char path[MAX_PATH];
    return SHGetPathFromIDListA(item.Get(), path) ? path : "";
}

bool IsOnFixedDrive(const std::string& folder)
{
    return !PathIsNetworkPathA(folder.c_str()) && GetDriveTypeA(folder.substr(0, 3).c_str()) == DRIVE_FIXED;
}

std::optional<std::string> Choose(HWND owner, const ItemList& root, UINT flags, bool (*accepts)(const std::string&))
{
    BROWSEINFOA dialog{
        .hwndOwner = owner, .pidlRoot = root.Get(), .ulFlags = flags | BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE};
    while (const ItemList picked{SHBrowseForFolderA(&dialog)})
    {
        if (const std::string folder = PathOf(picked); !folder.empty() && accepts(folder))
            return folder;
        MessageBeep(MB_OK);
    }
    return std::nullopt;
}

} // namespace

std::string NormalizedFolder(const std::string& folder)
{
    ComPtr<IShellFolder> desktop;
    ItemList item;
    if (FAILED(SHGetDesktopFolder(desktop.GetAddressOf())) ||
        FAILED(desktop->ParseDisplayName(nullptr, nullptr, ToWide(folder).data(), nullptr, item.Receive(), nullptr)))
        return folder;
    const std::string path = PathOf(item);
    return path.empty() ? folder : AsFolder(path);
}

std::string PathOfUrl(const std::string& url)
{
    std::string path(url.size() + MAX_PATH, '\0');
    auto size = static_cast<DWORD>(path.size());
    if (!PathIsURLA(url.c_str()) || FAILED(PathCreateFromUrlA(url.c_str(), path.data(), &size, 0)))
        return url;
    return path.c_str();
}

std::optional<std::string> ChooseLocalFolder(HWND owner)
{
    ItemList drives;
    SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, drives.Receive());
    return Choose(owner, drives, BIF_DONTGOBELOWDOMAIN, IsOnFixedDrive);
}

std::optional<std::string> ChooseCentralFolder(HWND owner)
{
    return Choose(owner, {}, BIF_EDITBOX | BIF_NONEWFOLDERBUTTON, IsClientMedia);
}

} // namespace omvi::discstart
