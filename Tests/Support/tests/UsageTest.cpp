#include "Tests/Support/Usage.h"

#include "Platform/Handle.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

constexpr int kControls = 100;

struct Growth
{
    int64_t all = 0;
    int64_t counted = 0;
};

/// Of the system heap, over many repetitions, once the first has made what is made only once.
Growth GrowthOver(const std::function<void()>& step, int repetitions = kControls)
{
    step();
    const Growth before{static_cast<int64_t>(AllSystemHeapBytes()), static_cast<int64_t>(SystemHeapBytes())};
    for (int i = 0; i < repetitions; ++i)
        step();
    return {static_cast<int64_t>(AllSystemHeapBytes()) - before.all,
            static_cast<int64_t>(SystemHeapBytes()) - before.counted};
}

class CommonControls : public testing::Test
{
protected:
    /// A control of the common controls 6, which this program's manifest asks for, as a dialog makes it from its
    /// template, and with a text that is set afterwards.
    void MakeAndDestroy(const char* className, DWORD style, const std::string& text, const std::string& later = {})
    {
        const HWND control = CreateWindowExA(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 60,
                                             m_parent.Get(), nullptr, nullptr, nullptr);
        // As a message box does it: the font is deleted with the box.
        const FontHandle font{
            CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma")};
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
        if (!later.empty())
            SetWindowTextA(control, later.c_str());
        DestroyWindow(control);
    }

private:
    WindowHandle m_parent{
        CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr)};
};

// Wine's own loss, shown without the product. Should either expectation on `all` fail, Wine has changed what it keeps,
// and what SystemHeapBytes leaves out should change with it.

TEST_F(CommonControls, LoseARecordOfEachTextStaticThatWasGivenAFontWhichTheSystemHeapLeavesOut)
{
    const Growth growth = GrowthOver([this] { MakeAndDestroy("Static", SS_LEFT, "Bitte warten"); });
    EXPECT_EQ(growth.all, kControls * 3 * int64_t{sizeof(void*)});
    EXPECT_EQ(growth.counted, 0);
}

TEST_F(CommonControls, LoseTheAttributesOfAWrappedTextOfEachEditWhichTheSystemHeapLeavesOut)
{
    const std::string text = "Die Aufnahmebereitschaft wurde automatisch beendet.";
    const Growth growth = GrowthOver([&] { MakeAndDestroy("Edit", ES_MULTILINE | ES_READONLY, "", text); });
    EXPECT_EQ(growth.all, kControls * static_cast<int64_t>(text.size()));
    EXPECT_EQ(growth.counted, 0);
}

TEST_F(CommonControls, LoseNothingOfOtherControls)
{
    const Growth growth = GrowthOver([this] {
        MakeAndDestroy("Static", SS_ICON, "");
        MakeAndDestroy("Edit", ES_MULTILINE | ES_READONLY, "", "Bereit");
        MakeAndDestroy("Button", BS_PUSHBUTTON, "Beenden");
        MakeAndDestroy("msctls_progress32", 0, "");
    });
    EXPECT_EQ(growth.all, 0);
    EXPECT_EQ(growth.counted, 0);
}

TEST(SystemHeap, CountsBlocksThatOnlyLookLikeWhatIsLeftOut)
{
    const auto font = reinterpret_cast<uintptr_t>(GetStockObject(DEFAULT_GUI_FONT));
    const auto brush = reinterpret_cast<uintptr_t>(GetStockObject(GRAY_BRUSH));
    const struct
    {
        const char* what;
        std::basic_string<uintptr_t> words;
    } cases[] = {
        {"a static control's record that holds a brush", {brush, 0, 0}},
        {"a static control's record with an image", {font, font, 0}},
        {"the words of a string", {0x00410041, 0x00410041, 0}},
        {"character attributes with a reserved bit", {0x44444444, 0x44444444, 0x44444444}},
        {"character attributes but one", {0x04040404, 0x04000404, 0x04040404}},
    };
    for (const auto& [what, words] : cases)
    {
        const size_t size = words.size() * sizeof(uintptr_t);
        std::vector<void*> blocks;
        const Growth growth = GrowthOver(
            [&] { blocks.push_back(std::memcpy(HeapAlloc(GetProcessHeap(), 0, size), words.data(), size)); });
        for (void* block : blocks)
            HeapFree(GetProcessHeap(), 0, block);
        EXPECT_EQ(growth.counted, kControls * static_cast<int64_t>(size)) << what;
    }
}

} // namespace
} // namespace omvi
