// The library as a program uses it that binds it by name and frees it between uses.

#include "Kernel/qmutil/include/QmUtil.h"

#include "TestWindow.h"

#include "Platform/Library.h"
#include "Tests/Support/Usage.h"
#include "Tests/Support/Worker.h"
#include "Tests/Support/Workstation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace omvi
{
namespace
{

/// Loads the library, lets `use` have it and frees it. False if it is still loaded then.
bool LoadAndUse(const std::function<void(const Library&)>& use)
{
    {
        const Library library = Library::Load("QmUtil.dll");
        EXPECT_TRUE(library);
        use(library);
    }
    return !GetModuleHandleA("QmUtil.dll");
}

/// The lowest thread-local slot that is free, which a slot that each load left taken would push up.
DWORD FirstFreeThreadSlot()
{
    const DWORD slot = TlsAlloc();
    TlsFree(slot);
    return slot;
}

// The library has a runtime of its own, which keeps what it makes for each thread that runs its code as if it lasted
// as long as the process. A program that loads the library for each use must not grow by it, whether the library
// unwound an exception or not, and whether a thread of the program that still runs has called it. Before any gauge
// is made, since a gauge keeps the library loaded for good.
TEST(Reloading, LeavesNothingBehind)
{
    const std::string missing = ScratchFolder() + "missing.txt";
    const std::string copy = ScratchFolder() + "copy.txt";
    const auto failToCopy = [&](const Library& library) {
        decltype(&filecopy) copyFile;
        ASSERT_TRUE(library.Bind(copyFile, "filecopy"));
        EXPECT_FALSE(copyFile(missing.c_str(), copy.c_str()));
    };
    Worker worker;
    const struct
    {
        const char* what;
        std::function<void(const Library&)> use;
    } uses[] = {
        {"loaded only", [](const Library&) {}},
        {"after an error inside", failToCopy},
        {"after an error inside on a thread that still runs",
         [&](const Library& library) { worker.Do([&] { failToCopy(library); }); }},
    };
    constexpr int kLoads = 20;
    for (const auto& [what, use] : uses)
    {
        SCOPED_TRACE(what);
        // The first load leaves what the process keeps of any library that it has loaded once.
        ASSERT_TRUE(LoadAndUse(use));
        const size_t heap = RuntimeHeapBytes();
        const size_t handles = CountKernelHandles();
        const DWORD slot = FirstFreeThreadSlot();
        for (int load = 0; load < kLoads; ++load)
            ASSERT_TRUE(LoadAndUse(use));
        EXPECT_EQ(RuntimeHeapBytes(), heap);
        EXPECT_EQ(CountKernelHandles(), handles);
        EXPECT_EQ(FirstFreeThreadSlot(), slot);
    }
}

TEST(Reloading, GaugesCanStillBeMade)
{
    const WindowHandle parent = MakeWindow();
    for (const int range : {7, 8})
    {
        const Library library = Library::Load("QmUtil.dll");
        decltype(&CreateProgressBar) create;
        ASSERT_TRUE(library.Bind(create, "CreateProgressBar"));
        const RECT place{0, 0, 100, 20};
        const WindowHandle bar{create(range, 0, FALSE, 0, 0, nullptr, CLR_INVALID, CLR_INVALID, &place, parent.Get())};
        EXPECT_EQ(SendMessageA(bar.Get(), kGaugeGetRange, 0, 0), range);
    }
}

} // namespace
} // namespace omvi
