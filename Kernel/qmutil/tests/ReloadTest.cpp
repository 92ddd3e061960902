// The library as a program uses it that binds it by name and frees it between uses.

#include "Kernel/qmutil/include/QmUtil.h"

#include "TestWindow.h"

#include "Platform/Library.h"
#include "Tests/Support/Usage.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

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

TEST(Reloading, LeavesNoMemoryBehind)
{
    ASSERT_TRUE(Library::Load("QmUtil.dll"));
    const size_t before = RuntimeHeapBytes();
    ASSERT_TRUE(Library::Load("QmUtil.dll"));
    EXPECT_EQ(RuntimeHeapBytes(), before);
}

} // namespace
} // namespace omvi
