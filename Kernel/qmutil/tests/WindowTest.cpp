#include "QmUtil.h"

#include "TestWindow.h"

#include "Tests/Support/Picture.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

COLORREF PixelOf(HWND window, int x, int y)
{
    const HDC dc = GetDC(window);
    const ScopeExit release{[&] { ReleaseDC(window, dc); }};
    return GetPixel(dc, x, y);
}

HWND AddControl(HWND parent, const char* kind, INT_PTR id, const char* text, DWORD style = 0)
{
    return CreateWindowA(kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 399, 100, parent, reinterpret_cast<HMENU>(id),
                         nullptr, nullptr);
}

struct Windows : testing::Test
{
    Windows() { UpdateWindow(parent.Get()); }

    HWND AddGauge(int range, WORD orientation, bool is3D = false)
    {
        const RECT place{0, 0, 201, 101};
        const HWND bar = CreateProgressBar(range, orientation, is3D, 0, 0, nullptr, kRed, kGreen, &place, parent.Get());
        UpdateWindow(bar);
        return bar;
    }

    WindowHandle parent = MakeWindow();
};

TEST_F(Windows, AGaugeFillsFromItsSide)
{
    const struct
    {
        WORD orientation;
        POINT lastFilled, firstUnfilled;
    } cases[] = {
        {kGaugeFromLeft, {50, 5}, {51, 5}},
        {kGaugeFromRight, {151, 5}, {150, 5}},
        {kGaugeFromBottom, {5, 76}, {5, 75}},
        {kGaugeFromTop, {5, 25}, {5, 26}},
    };
    for (const auto& [orientation, filled, unfilled] : cases)
    {
        const WindowHandle bar{AddGauge(2'000'000'000, orientation)};
        SetProgressPos(bar.Get(), 400'000'000, FALSE);
        SetProgressPos(bar.Get(), 100'000'000, TRUE);
        EXPECT_EQ(PixelOf(bar.Get(), filled.x, filled.y), kRed) << orientation;
        EXPECT_EQ(PixelOf(bar.Get(), unfilled.x, unfilled.y), kGreen) << orientation;
    }
}

TEST_F(Windows, AGaugeKeepsItsSettingsAndStaysInsideItsFrames)
{
    const HWND bar = AddGauge(0, kGaugeFromLeft, true);
    const auto ask = [bar](UINT message) { return SendMessageA(bar, message, 0, 0); };
    EXPECT_EQ(std::tuple(ask(WM_USER + 1), ask(WM_USER + 7), ask(WM_USER + 9), ask(WM_USER + 11), ask(WM_GETFONT)),
              std::tuple(100, kGreen, kRed, 2, 0));
    SetProgressPos(bar, 50, FALSE);
    SaveScreenshot(OutputFolder() + "gauge.png", bar);

    SendMessageA(bar, kGaugeSetRange, 0, 0);
    EXPECT_EQ(ask(kGaugeGetPosition), 50);
    const COLORREF black = 0, white = RGB(255, 255, 255), grey = RGB(128, 128, 128), face = GetSysColor(COLOR_BTNFACE);
    std::vector<COLORREF> fromRight;
    for (int x = 201; x > 192; --x)
        fromRight.push_back(PixelOf(bar, x, 50));
    EXPECT_THAT(fromRight, testing::ElementsAre(black, grey, grey, face, face, white, white, black, kRed));
}

TEST_F(Windows, AreCentredOverTheirOwnerWithinTheScreen)
{
    const WindowHandle window{
        CreateWindowA("Static", "", WS_POPUP, 0, 0, 201, 100, parent.Get(), nullptr, nullptr, nullptr)};
    const auto centredAt = [&](int left, int top) {
        MoveWindow(parent.Get(), left, top, 400, 300, FALSE);
        EXPECT_TRUE(CenterWindow(window.Get()));
        return std::tuple{PlaceOf(window.Get()).left, PlaceOf(window.Get()).top};
    };
    EXPECT_EQ(centredAt(100, 100), std::tuple(199, 200));
    EXPECT_EQ(centredAt(-350, GetSystemMetrics(SM_CYSCREEN) - 50), std::tuple(0, GetSystemMetrics(SM_CYSCREEN) - 100));
}

TEST_F(Windows, ABitmapIsDrawnInTheMiddle)
{
    const std::vector<uint32_t> red(4 * 2, 0xFF0000);
    const BitmapHandle bitmap{CreateBitmap(4, 2, 1, 32, red.data())};
    ASSERT_TRUE(CenterBitmap(parent.Get(), bitmap.Get()));
    EXPECT_EQ(PixelOf(parent.Get(), 198, 149), kRed);
    EXPECT_EQ(PixelOf(parent.Get(), 201, 150), kRed);
    EXPECT_FALSE(CenterBitmap(parent.Get(), nullptr));
}

TEST_F(Windows, ListTabsAddUpTheColumns)
{
    static std::vector<int> stops;
    const WNDPROC recorder = [](HWND window, UINT message, WPARAM count, LPARAM values) CALLBACK -> LRESULT {
        if (message != LB_SETTABSTOPS)
            return DefWindowProcA(window, message, count, values);
        stops.assign(reinterpret_cast<int*>(values), reinterpret_cast<int*>(values) + count);
        return TRUE;
    };
    const HWND list = AddControl(parent.Get(), "Static", 1, "");
    SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recorder));
    const WORD widths[] = {1, 2};
    EXPECT_TRUE(SetListTabs(list, 2, 4, widths));
    const int unit = LOWORD(GetDialogBaseUnits());
    EXPECT_THAT(stops, testing::ElementsAre(100 * 5 / unit, 300 * 5 / unit));
}

TEST_F(Windows, AScaleIsReadFromItsControls)
{
    AddControl(parent.Get(), "Edit", 1, "10");
    AddControl(parent.Get(), "Edit", 2, "19");
    AddControl(parent.Get(), "Edit", 3, "many");
    ScaleRecord scale{}, copy{};
    EXPECT_TRUE(ReadScaleFromDlg(parent.Get(), 1, 2, 0, &scale));
    EXPECT_FALSE(ReadScaleFromDlg(parent.Get(), 0, 1, 3, &scale));
    CopyScale(&scale, &copy);
    EXPECT_TRUE(EqualScale(&scale, &copy));
    OffsetScale(&scale, -5);
    EXPECT_EQ(scale, (ScaleRecord{5, 14, 10}));
    EXPECT_FALSE(EqualScale(&scale, &copy));
}

TEST_F(Windows, ATypedDateAsksToBeWrittenBackOnlyWhenItChanges)
{
    const HWND edit = AddControl(parent.Get(), "Edit", 1, "");
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"", "", false}, {"7", "07", true}, {"07.03.1985", "07.03.1985", false}, {"07.03.19855", "07.03.1985", true}};
    for (const auto& [typed, tidy, changed] : cases)
    {
        SetWindowTextA(edit, typed);
        char text[kDateTextSize];
        EXPECT_EQ(GetDlgItemDateStr(parent.Get(), 1, text, "dd.MM.yyyy", FALSE), changed) << typed;
        EXPECT_STREQ(text, tidy);
    }
}

} // namespace
} // namespace omvi
