#include "Application.h"

#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Path.h"
#include "Platform/Text.h"

#include <cmath>
#include <cstring>

namespace omvi
{
namespace
{

/// Not the program's folder, where Windows would find the source's libraries anyway.
constexpr char kSourceFolder[] = "C:\\windows\\twain_32\\Korvel\\";

/// Reads all 32 bits that the structures give a number, as many applications do.
std::string NumberText(TW_UINT16 itemType, TW_UINT32 item)
{
    if (itemType == TWTY_FIX32)
        return Format("%.5g", static_cast<int32_t>(std::rotl<uint32_t>(item, 16)) / 65536.0);
    return itemType == TWTY_INT16 && item == 0xFFFF ? "-1" : std::to_string(item);
}

std::string ListText(const TW_UINT8* items, TW_UINT32 count)
{
    std::string text;
    for (const TW_UINT16 item : std::span{reinterpret_cast<const TW_UINT16*>(items), count})
        text += (text.empty() ? "" : " ") + std::to_string(item);
    return text;
}

std::string ContainerText(TW_UINT16 type, const void* block)
{
    const auto& one = *static_cast<const TW_ONEVALUE*>(block);
    const auto number = [&](TW_UINT32 item) { return NumberText(one.ItemType, item); };
    if (type == TWON_ONEVALUE && one.ItemType >= TWTY_STR32)
        return Format("'%s'", static_cast<const char*>(block) + sizeof one.ItemType);
    if (type == TWON_ONEVALUE)
        return number(one.Item);
    if (const auto* array = static_cast<const TW_ARRAY*>(block); type == TWON_ARRAY)
        return "[" + ListText(array->ItemList, array->NumItems) + "]";
    if (const auto* range = static_cast<const TW_RANGE*>(block); type == TWON_RANGE)
        return number(range->MinValue) + ".." + number(range->MaxValue) + " by " + number(range->StepSize) +
               " current " + number(range->CurrentValue) + " default " + number(range->DefaultValue);
    const auto& list = *static_cast<const TW_ENUMERATION*>(block);
    return "{" + ListText(list.ItemList, list.NumItems) + "} current " +
           ListText(list.ItemList + 2 * list.CurrentIndex, 1) + " default " +
           ListText(list.ItemList + 2 * list.DefaultIndex, 1);
}

} // namespace

void InstallSource(const std::string& source, const std::string& path)
{
    CreateFolders(FolderOf(path));
    DeleteFileA(path.c_str());
    if (!CopyFileA((ProgramFolder() + source).c_str(), path.c_str(), TRUE))
        ThrowLastError("Cannot install", path);
    // Moved, so that only a source that looks beside itself finds them.
    for (const char* library : {"hxlink.dll", "qmfileio.dll"})
        MoveFileA((ProgramFolder() + library).c_str(), (FolderOf(path) + library).c_str());
}

std::string PixelsOfDib(HGLOBAL dib)
{
    const LockedBlock<const BITMAPINFOHEADER> header{dib};
    if (header.empty())
        return "no image";
    const LockedBlock<> block{dib};
    const std::string_view rows = AsText(block.subspan(1064));
    std::string pixels;
    for (LONG y = header[0].biHeight - 1; y >= 0; --y)
        pixels += rows.substr(y * ((header[0].biWidth + 3) / 4 * 4), header[0].biWidth);
    return pixels;
}

Application::Application()
{
    Load("QmTwainIntraoralDS.ds");
    host.Register(kSourceFolder);
}

Application::~Application()
{
    EXPECT_THAT(boxes.Take(), testing::IsEmpty());
    EXPECT_FALSE(host.IsAnyLibraryLoaded());
}

void Application::Load(const std::string& name)
{
    source.Reset();
    InstallSource(name, kSourceFolder + name);
    source = Library{LoadLibraryA((kSourceFolder + name).c_str())};
    if (!source.Bind(entry, "DS_Entry"))
        ThrowLastError("Cannot load", name);
}

Result Application::Call(TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data)
{
    const TW_UINT16 returnCode = entry(&self, group, type, message, data);
    TW_STATUS status{.ConditionCode = 999};
    entry(&self, DG_CONTROL, DAT_STATUS, MSG_GET, &status);
    return {returnCode, status.ConditionCode};
}

Result Application::Open()
{
    TW_IDENTITY identity{.Id = kSourceId};
    return Control(DAT_IDENTITY, MSG_OPENDS, &identity);
}

Result Application::Enable(bool showUserInterface)
{
    TW_USERINTERFACE userInterface{.ShowUI = showUserInterface, .hParent = parent.Get()};
    return Control(DAT_USERINTERFACE, MSG_ENABLEDS, &userInterface);
}

int Application::Pending(TW_UINT16 message)
{
    TW_PENDINGXFERS pending{.Count = 99};
    return Control(DAT_PENDINGXFERS, message, &pending) == kOk ? pending.Count : -1;
}

std::string Application::Query(TW_UINT16 capability, TW_UINT16 message)
{
    TW_CAPABILITY query{.Cap = capability};
    if (const Result result = Control(DAT_CAPABILITY, message, &query); result != kOk)
        return "failure " + std::to_string(result.second);
    return ContainerText(query.ConType, GlobalBlock::Adopt(query.hContainer).Lock().data());
}

Result Application::Set(TW_UINT16 capability, TW_UINT16 containerType, ByteView container)
{
    const GlobalBlock block = GlobalBlock::CopyOf(container);
    TW_CAPABILITY request{capability, containerType, block.Get()};
    const Result result = Control(DAT_CAPABILITY, MSG_SET, &request);
    EXPECT_EQ(GlobalFlags(block.Get()) & (GMEM_INVALID_HANDLE | GMEM_LOCKCOUNT), 0u);
    return result;
}

Result Application::SetOne(TW_UINT16 capability, TW_UINT16 itemType, double value)
{
    const TW_ONEVALUE one{itemType, itemType == TWTY_FIX32 ? std::rotl<uint32_t>(std::lround(value * 65536), 16)
                                                           : static_cast<TW_UINT32>(std::lround(value))};
    return Set(capability, TWON_ONEVALUE, AsBytes(std::span{&one, 1}));
}

Result Application::SetFile(const std::string& path, TW_UINT16 format)
{
    TW_SETUPFILEXFER setup{.Format = format};
    path.copy(setup.FileName, sizeof setup.FileName);
    return Control(DAT_SETUPFILEXFER, MSG_SET, &setup);
}

std::string Application::NativePixels()
{
    GlobalBlock dib;
    EXPECT_EQ(Image(DAT_IMAGENATIVEXFER, dib.Receive()), kDone);
    return PixelsOfDib(dib.Get());
}

void Application::DuringNextTake(std::function<void()> action)
{
    static std::function<void()> waiting;
    waiting = std::move(action);
    const WNDPROC procedure = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) CALLBACK {
        if (message == WM_APP)
            waiting();
        return DefWindowProcA(window, message, wParam, lParam);
    };
    SetWindowLongPtrA(parent.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    PostMessageA(parent.Get(), WM_APP, 0, 0);
}

std::vector<int> Application::Messages()
{
    decltype(&DSM_NextMessage) next = nullptr;
    manager.Bind(next, "DSM_NextMessage");
    std::vector<int> messages;
    for (SourceMessage sent; next(&sent); messages.push_back(sent.message))
        EXPECT_EQ(sent, (SourceMessage{kSourceId, self.Id, DG_CONTROL, DAT_NULL, sent.message, nullptr}));
    return messages;
}

} // namespace omvi
