#include "QmUtil.h"

#include "Platform/Dialog.h"
#include "Platform/File.h"
#include "Platform/Library.h"
#include "Platform/Text.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::MatchesRegex;

/// A text in which no stretch repeats.
std::string Numbered(size_t size)
{
    std::string text;
    while (text.size() < size)
        text += std::to_string(text.size()) + " ";
    return text.substr(0, size);
}

TEST(Library, TellsItsVersionAndTheProgramsNameAndFolder)
{
    WORD own = 0;
    EXPECT_TRUE(UTL_CheckVersion(265, nullptr));
    EXPECT_FALSE(UTL_CheckVersion(266, &own));
    EXPECT_EQ(own, 265);

    char text[MAX_PATH];
    EXPECT_EQ(UTL_GetAppName(text, 0), nullptr);
    EXPECT_STREQ(UTL_GetAppName(text, 7), "Dental");
    EXPECT_EQ(GetAppPath(text, nullptr, sizeof text), 8);
    EXPECT_STREQ(text, "C:\\OMVI\\");
}

TEST(Texts, StayWithinTheirSize)
{
    char text[] = "1234567";
    EXPECT_STREQ(lstrncpy(text, "abc", 0x10000), "1234567");
    EXPECT_STREQ(lstrncpy(text, "abc", 1), "");
    EXPECT_STREQ(lstrncpy(text, "abc", 3), "ab");
    EXPECT_STREQ(lstrncat(text, "cdefg", 5), "abcd");
    EXPECT_STREQ(text + 5, "67");

    EXPECT_EQ(lstrncmp("ab\0x", "ab\0y", 3), 0);
    EXPECT_EQ(lstrncmp("ab\0y", "ab\0x", 4), 1);
    EXPECT_EQ(lstrncmp("\xE4", "a", 1), -1);
}

TEST(Files, AreCopiedMovedAndRenamed)
{
    const std::string folder = ScratchFolder() + "a\\b\\";
    MakePath(folder.c_str());
    const std::string first = folder + "1", second = folder + "2", third = folder + "3";
    const std::string content = Numbered(200000);
    WriteTextFile(first, content);

    EXPECT_TRUE(filecopy(first.c_str(), second.c_str()));
    EXPECT_TRUE(filemove(second.c_str(), third.c_str()));
    EXPECT_FALSE(filecopy(second.c_str(), third.c_str()));
    EXPECT_FALSE(filemove(first.c_str(), (folder + "missing\\1").c_str()));
    EXPECT_FALSE(lrename(third.c_str(), first.c_str()));
    EXPECT_TRUE(lrename(third.c_str(), second.c_str()));
    EXPECT_TRUE(ReadTextFile(first) == content && ReadTextFile(second) == content);
}

TEST(Files, AFileIsNotDestroyedThroughAnotherSpellingOfItsName)
{
    const std::string folder = ScratchFolder();
    const std::string path = folder + "image.tif";
    WriteTextFile(path, "pixels");
    for (const std::string& other : {folder + "IMAGE.TIF", folder + ".\\image.tif", "\\\\?\\" + path})
    {
        EXPECT_TRUE(filecopy(path.c_str(), other.c_str())) << other;
        EXPECT_TRUE(filemove(path.c_str(), other.c_str())) << other;
        EXPECT_EQ(ReadTextFile(path), "pixels");
    }
}

TEST(Files, ACutKeepsTheEnd)
{
    const std::string path = ScratchFolder() + "log";
    const std::tuple<size_t, int, size_t> cases[] = {
        {10000, 9, 10000}, {10000, 8, 8192}, {10000, 0, 0}, {10, -1, 0}, {200000, 128, 131072}};
    for (const auto& [size, keep, left] : cases)
    {
        WriteTextFile(path, Numbered(size));
        EXPECT_TRUE(filecut(path.c_str(), keep));
        EXPECT_TRUE(ReadTextFile(path) == Numbered(size).substr(size - left)) << keep;
    }
    EXPECT_FALSE(filecut("C:\\missing", 1));
}

TEST(Files, DiskFiguresAreThoseOfThePathsDrive)
{
    DWORD free = 0, size = 0, current = 0;
    EXPECT_TRUE(getdiskfree("c:no\\such\\folder", &free));
    EXPECT_TRUE(getdisksize("c:no\\such\\folder", &size));
    EXPECT_TRUE(getdisksize(nullptr, &current));
    EXPECT_TRUE(free > 0 && free <= size && size == current);
    EXPECT_FALSE(getdiskfree("Q:\\", &free));
}

TEST(ErrorLog, AppendsLinesToTheConfiguredFile)
{
    const std::string folder = ScratchFolder();
    const HMODULE program = GetModuleHandleA(nullptr);
    UTL_SetIniPath(folder.c_str());
    EXPECT_FALSE(WriteErrorLog(nullptr, program, 100, 0, "", "nowhere"));

    WriteTextFile(folder + "vantiro.ini", "[DEBUG]\r\nLogFile=" + folder + "error.log\r\n");
    EXPECT_TRUE(WriteErrorLog("", program, 100, 0, "C:\\image.tif", "first"));
    EXPECT_TRUE(WriteErrorLog(nullptr, program, 101, 0, "image.tif", "second"));
    EXPECT_FALSE(WriteErrorLog(nullptr, nullptr, 101, 0, "image.tif", "third"));

    const std::string time = R"(\d\d\d\d\.\d\d\.\d\d \d\d:\d\d:\d\d )";
    const std::string memory = R"(KBDisk \d\d\d\d\d\d\d+KBRam \d\d\d\d\d\d\d+KBRamPage - )";
    EXPECT_THAT(
        Split(ReadTextFile(folder + "error.log"), '\n'),
        testing::ElementsAre(MatchesRegex(time + R"(C: \d\d+)" + memory + "first - Datei %s zu 100%% voll %n%s\r"),
                             MatchesRegex(time + R"(\?: 0)" + memory + "second - No resource\r"), ""));
}

TEST(ErrorLog, IsCutWhenItOutgrowsItsLimit)
{
    const std::string path = ScratchFolder() + "error.log";
    const std::tuple<size_t, int, size_t> cases[] = {{101, 100, 90}, {100, 100, 100}, {13, 12, 5},
                                                     {201, -1, 190}, {300, 0, 300},   {2, 1, 1}};
    for (const auto& [before, maximum, after] : cases)
    {
        WriteTextFile(path, Numbered(before * 1024));
        EXPECT_TRUE(WriteErrorLog(path.c_str(), GetModuleHandleA(nullptr), 0, maximum, "", "last"));
        EXPECT_EQ(ReadTextFile(path).size() / 1024, after) << maximum;
        EXPECT_TRUE(ReadTextFile(path).ends_with("last - No resource\r\n"));
    }
}

/// The library in a folder whose name has a blank, beside a program that an unquoted path would start.
TEST(SerialSwitch, IsStartedByItsFullPathSignalledAndClosed)
{
    constexpr char kStandIn[] = "C:\\Simulators\\qmucom.exe";
    const std::string parent = ScratchFolder();
    const std::string folder = parent + "Program Files\\";
    ASSERT_TRUE(CreateFolders(folder));
    ASSERT_TRUE(CopyFileA("C:\\OMVI\\QmUtil.dll", (folder + "Copy.dll").c_str(), TRUE));
    ASSERT_TRUE(CopyFileA(kStandIn, (parent + "Program.exe").c_str(), TRUE));
    const Library library = Library::LoadFrom(folder + "Copy.dll");
    decltype(&OpenSerialSwitch) open;
    decltype(&CloseSerialSwitch) close;
    ASSERT_TRUE(library.Bind(open, "OpenSerialSwitch"));
    ASSERT_TRUE(library.Bind(close, "CloseSerialSwitch"));
    const auto window = [] { return FindWindowA("wcQmUCom", nullptr); };

    EXPECT_EQ(open(GetDesktopWindow(), nullptr), 0xFFFF);
    EXPECT_TRUE(close(1));
    EXPECT_EQ(EnableComNotification(1, 0), 0);

    ASSERT_TRUE(CopyFileA(kStandIn, (folder + "qmucom.exe").c_str(), TRUE));
    EXPECT_EQ(open(nullptr, nullptr), 0xFFFF);
    ASSERT_EQ(open(GetDesktopWindow(), "COM2"), 1);
    WaitUntil("the minimised switch", [&] { return IsIconic(window()); });
    EXPECT_EQ(WindowText(window()), "-A1970 -BCOM2");
    EXPECT_EQ(EnableComNotification(1, 0), 1001);
    EXPECT_EQ(DisableComNotification(1), 1002);
    EXPECT_EQ(DisableComNotification(2), 0);

    // The library that this test links finds the program running, and so leaves it running.
    EXPECT_EQ(OpenSerialSwitch(GetDesktopWindow(), nullptr), 1);
    EXPECT_TRUE(CloseSerialSwitch(1));
    EXPECT_FALSE(close(2));
    EXPECT_EQ(EnableComNotification(1, 0), 1001);

    EXPECT_TRUE(close(1));
    WaitUntil("the switch to end", [&] { return !window(); });
}

} // namespace
} // namespace omvi
