#include "QmLTools.h"

#include "Common/Dib/tests/TestImages.h"
#include "Platform/File.h"
#include "Platform/RegistryKey.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/WineSourceManager.h"

#include <gtest/gtest.h>

#include <future>

namespace omvi
{
namespace
{

using namespace ImagingResult;

class Acquisition : public testing::Test
{
protected:
    char takeType[5] = "";
    HGLOBAL header = &header;
    HGLOBAL bits = &bits;
};

void SetClipboard(const Bitmap* bitmap)
{
    ASSERT_TRUE(OpenClipboard(GetDesktopWindow()));
    EmptyClipboard();
    if (bitmap)
    {
        const DibPair pair = DibPair::Of(*bitmap);
        const std::string dib = std::string{AsText(pair.header.Lock().first(bitmap->depth == 8 ? 1064 : 40))} +
                                std::string{AsText(pair.bits.Lock())};
        SetClipboardData(CF_DIB, GlobalBlock::CopyOf(AsBytes(dib)).Release());
    }
    CloseClipboard();
}

void SetLoadOrder(const std::string& source, const std::string& order)
{
    RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides").WriteText(source, order);
}

TEST_F(Acquisition, TakesTheClipboardsImage)
{
    SetClipboard(nullptr);
    EXPECT_EQ(LT_ImportClipboardImage(takeType, &header, &bits, nullptr), kClipboardEmpty);
    EXPECT_FALSE(header || bits);

    for (const ImageKind kind : {ImageKind::Grey, ImageKind::Indexed, ImageKind::Colour})
    {
        Bitmap bitmap = TestBitmap(kind, 7, 5);
        SetClipboard(&bitmap);
        ASSERT_EQ(LT_ImportClipboardImage(takeType, &header, &bits, nullptr), kSuccess);
        const Bitmap pasted = TakeBitmap(header, bits);
        bitmap.palette[0] = {};
        PadToMultiplesOf4(bitmap);
        EXPECT_EQ(RgbOf(pasted), RgbOf(bitmap));
        EXPECT_EQ(pasted.xPelsPerMeter, 50000);
        EXPECT_STREQ(takeType, kind == ImageKind::Grey ? "  X?" : "  V?");
    }
}

TEST_F(Acquisition, TakesOneImageFromTheTwainSource)
{
    SetLoadOrder("sane.ds", "");
    SetLoadOrder("gphoto2.ds", "");
    EXPECT_FALSE(LT_TwainAvailable(nullptr));
    EXPECT_EQ(LT_TwainAcquire(takeType, &header, &bits, nullptr), kTwainNoSource);
    EXPECT_EQ(LT_TwainAcquire(nullptr, &header, &bits, nullptr), kInvalidArgument);
    // Wine's source manager knows its sources by name, so the test scanner takes the place of one.
    ASSERT_TRUE(CopyFileA("C:\\Simulators\\TestScanner.ds", FreeWineSourcePlace().c_str(), TRUE));
    EXPECT_TRUE(LT_TwainAvailable(nullptr));

    for (const auto& [button, result] : {std::pair{IDCANCEL, kTwainCancelled}, {IDOK, kSuccess}})
    {
        auto selection = std::async(std::launch::async, LT_TwainSelect, nullptr);
        DialogDriver::WaitForControl(IDCANCEL).Answer(button);
        EXPECT_EQ(selection.get(), result);
    }

    SetEnvironmentVariableA("TEST_SCANNER_CANCELS", "1");
    EXPECT_EQ(LT_TwainAcquire(takeType, &header, &bits, nullptr), kTwainCancelled);
    EXPECT_FALSE(header || bits);
    SetEnvironmentVariableA("TEST_SCANNER_CANCELS", nullptr);

    ASSERT_EQ(LT_TwainAcquire(takeType, &header, &bits, nullptr), kSuccess);
    const Bitmap scanned = TakeBitmap(header, bits);
    EXPECT_STREQ(takeType, "  X?");
    EXPECT_EQ(scanned.height, 4u);
    EXPECT_EQ(AsText(scanned.Row(0)), std::string_view("\0\xFF\xFF\xFF\xFF\0\0\0", 8));
}

} // namespace
} // namespace omvi
