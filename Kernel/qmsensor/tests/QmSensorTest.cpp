#include "QmSensor.h"

#include "Platform/File.h"
#include "Platform/GlobalBlock.h"
#include "Tests/Support/Workstation.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

using namespace SensorError;
using namespace SensorFlag;
using namespace std::string_literals;

constexpr DWORD kEverything = kKindKgf | kData | kAllItems;
constexpr DWORD kAnySensor = kAnyIdentity | kAnyName;

std::string TakeContents(HGLOBAL block)
{
    return std::string{AsText(GlobalBlock::Adopt(block).Lock())};
}

class SensorFileTest : public testing::Test
{
protected:
    WORD Create(DWORD flags) { return SF_CreateSensorFile(path.c_str(), &record, flags); }
    WORD Update(DWORD flags) { return SF_UpdateSensorFile(path.c_str(), &record, flags); }
    WORD Read(DWORD flags) { return SF_ReadSensorFile(path.c_str(), &read, flags); }

    void Patch(size_t position, std::string_view bytes)
    {
        WriteTextFile(path, ReadTextFile(path).replace(position, bytes.size(), bytes));
    }

    void ExpectNoHandles() { EXPECT_FALSE(read.hData || read.hTextItem || read.hBlobItem); }

    const std::string path = ScratchFolder() + "sensor.kgf";
    const GlobalBlock data = GlobalBlock::CopyOf(AsBytes("abcdefghijkl"s));
    const GlobalBlock text = GlobalBlock::CopyOf(AsBytes("text\0unused"s));
    const GlobalBlock blob = GlobalBlock::CopyOf(AsBytes("\1\0\2"s));
    SF_SensorRecord record{{0x11, 0x22}, "Rozo", -1, 3,          4,          2,   16, 5, 6, 7,
                           data.Get(),   8,      9,  text.Get(), blob.Get(), "V1"};
    SF_SensorRecord read{{0x11, 0x22}, "Rozo"};
};

TEST(QmSensor, ServesOnlyItsOwnVersion)
{
    WORD mine = 0;
    EXPECT_FALSE(SF_CheckVersion(256, &mine));
    EXPECT_EQ(mine, 257);
    EXPECT_TRUE(SF_CheckVersion(257, nullptr));
}

TEST_F(SensorFileTest, IsWrittenInItsPublishedLayout)
{
    ASSERT_EQ(Create(kEverything), kNone);
    const std::string header = "KGF100\0\x11\0\0\0\x22\0\0\0Rozo"s + std::string(12, 0) +
                               "\xFF\xFF\xFF\xFF\3\0\0\0\4\0\2\0\0\0\x10\5\0\6\0\0\0\7\0\0\0"s + std::string(66, 0) +
                               "\x8C\0\0\0\r\n"s;
    const std::string trailer = "\5\0\1\0\x08\0\2\0\x09\0\3\0\5\0text\0\4\0\3\0\1\0\2\5\0V1"s + std::string(13, 0);
    EXPECT_EQ(ReadTextFile(path), header + "abcdefghijkl" + trailer);
}

TEST_F(SensorFileTest, ReadsBackEveryField)
{
    ASSERT_EQ(Create(kEverything), kNone);
    ASSERT_EQ(Read(kEverything), kNone);
    EXPECT_EQ(TakeContents(read.hData), "abcdefghijkl");
    EXPECT_EQ(TakeContents(read.hTextItem), "text\0"s);
    EXPECT_EQ(TakeContents(read.hBlobItem), "\1\0\2"s);
    read.hData = record.hData, read.hTextItem = record.hTextItem, read.hBlobItem = record.hBlobItem;
    EXPECT_EQ(memcmp(&read, &record, sizeof record), 0);
}

TEST_F(SensorFileTest, GivesTheItemsItHasAndReportsThoseItLacks)
{
    ASSERT_EQ(Create(kKindKgf | kItem2 | kBlobItem), kNone);
    ASSERT_EQ(Read(kKindKgf | kBlobItem), kNone);
    EXPECT_EQ(TakeContents(read.hBlobItem), "\1\0\2"s);
    EXPECT_EQ(+read.Item2, 9);
    ASSERT_EQ(Read(kKindKgf | kData), kNone);
    EXPECT_EQ(TakeContents(read.hData), std::string(12, 0));

    for (const DWORD missing : {kItem1, kTextItem, kItem5})
    {
        EXPECT_EQ(Read(kKindKgf | kData | kBlobItem | missing), kReadFailed);
        ExpectNoHandles();
    }
}

TEST_F(SensorFileTest, OfAnotherSensorOrKindIsRefused)
{
    EXPECT_EQ(Read(kEverything), kOpenFailed);
    ASSERT_EQ(Create(kEverything), kNone);
    EXPECT_EQ(Read(kKindKbf), kReadFailed);

    read = {{1, 2}, "Other"};
    EXPECT_EQ(Read(kEverything), kNameDiffers);
    EXPECT_EQ(Read(kEverything | kAnyName), kIdentityDiffers);
    EXPECT_STREQ(read.SensorName, "Rozo");
    ExpectNoHandles();
}

TEST_F(SensorFileTest, ThatIsCutOrLiesGivesNoHandles)
{
    ASSERT_EQ(Create(kEverything), kNone);
    const std::string whole = ReadTextFile(path);
    for (size_t size = 0; size < whole.size(); ++size)
    {
        WriteTextFile(path, whole.substr(0, size));
        EXPECT_EQ(Read(kEverything), kReadFailed) << size;
        ExpectNoHandles();
    }
    // 0x80000003 columns: the data size is the true one if it wraps round at 32 bits.
    WriteTextFile(path, whole);
    Patch(38, "\x80");
    EXPECT_EQ(Read(kEverything), kReadFailed);
}

// The library has a runtime of its own, and this program the shared one, with whose unwinder the library's start-up
// code then registers the library's frames. The library's own unwinder must know them all the same.
TEST_F(SensorFileTest, ThatIsCutIsRefusedInAProcessWithTheSharedRuntime)
{
#if defined(__i386__)
    ASSERT_TRUE(GetModuleHandleA("libgcc_s_dw2-1.dll"));
#else
    ASSERT_TRUE(GetModuleHandleA("libgcc_s_seh-1.dll"));
#endif
    ASSERT_EQ(Create(kEverything), kNone);
    WriteTextFile(path, ReadTextFile(path).substr(0, 100));
    EXPECT_EQ(Read(kEverything), kReadFailed);
    ExpectNoHandles();
}

TEST_F(SensorFileTest, GivesTerminatedTexts)
{
    ASSERT_EQ(Create(kEverything), kNone);
    Patch(15, "0123456789ABCDEF");
    Patch(158, "!");
    Patch(168, "0123456789ABCDE");
    ASSERT_EQ(Read(kKindKgf | kAnySensor | kTextItem), kNone);
    EXPECT_STREQ(read.SensorName, "0123456789ABCDE");
    EXPECT_EQ(TakeContents(read.hTextItem), "text\0"s);
    EXPECT_STREQ(read.Item5, "0123456789ABCD");
}

TEST_F(SensorFileTest, IsUntouchedByARefusedWrite)
{
    ASSERT_EQ(Create(kEverything), kNone);
    const std::string before = ReadTextFile(path);
    EXPECT_EQ(Create(kEverything), kFileExists);
    EXPECT_EQ(Create(kEverything | kKindKbf | kOverwrite), kBadArgument);

    const GlobalBlock tooLong = GlobalBlock::CopyOf(AsBytes(std::string(65536, 'x')));
    const std::function<void()> faults[] = {
        [&] { record.hData = nullptr; },
        [&] { record.Rows = 3; },
        [&] { record.hTextItem = nullptr; },
        [&] { record.hTextItem = tooLong.Get(); },
        [&] { record.hBlobItem = nullptr; },
        [&] { record.hBlobItem = tooLong.Get(); },
        [&] { memset(record.Item5, 'x', sizeof record.Item5); },
    };
    const SF_SensorRecord sound = record;
    for (const auto& spoil : faults)
    {
        spoil();
        EXPECT_EQ(Create(kEverything | kOverwrite), kBadArgument) << &spoil - faults;
        EXPECT_EQ(Update(kEverything), kBadArgument) << &spoil - faults;
        record = sound;
    }
    record.Identity[1] = 0;
    record.SensorName[0] = 'X';
    EXPECT_EQ(Update(kEverything), kIdentityDiffers);
    EXPECT_EQ(Update(kEverything | kSetIdentity), kNameDiffers);
    EXPECT_EQ(ReadTextFile(path), before);
}

TEST_F(SensorFileTest, KeepsWhatAnUpdateDoesNotSelect)
{
    ASSERT_EQ(Create(kKindKgf | kData | kItem1 | kBlobItem), kNone);
    record.Rows = 1;
    record.Item1 = 77;
    SetFieldText(record.SensorName, "New");
    ASSERT_EQ(Update(kKindKgf | kSetName | kTextItem), kNone);
    ASSERT_EQ(Read(kKindKgf | kAnyName | kData | kTextItem), kNone);
    EXPECT_EQ(TakeContents(read.hData), "abcdefghijkl");
    EXPECT_EQ(TakeContents(read.hTextItem), "text\0"s);
    EXPECT_STREQ(read.SensorName, "New");

    ASSERT_EQ(Update(kKindKgf | kData), kNone);
    EXPECT_EQ(ReadTextFile(path).substr(128), "abcdef\4\0\1\0\x08\0\3\0\5\0text\0\4\0\3\0\1\0\2"s);
    EXPECT_EQ(Read(kKindKgf | kItem1), kNone);
}

} // namespace
} // namespace omvi
