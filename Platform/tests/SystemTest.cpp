#include "Platform/Encoding.h"
#include "Platform/File.h"
#include "Platform/GlobalBlock.h"
#include "Platform/IniFile.h"
#include "Platform/Library.h"
#include "Platform/Win32Error.h"
#include "Tests/Support/Usage.h"
#include "Tests/Support/Workstation.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

TEST(Encoding, UmlautsSurviveEveryCodePage)
{
    EXPECT_EQ(Ansi("Müß"), "M\xFC\xDF");
    EXPECT_EQ(ToOem(Ansi("ü")), "\x81");
    EXPECT_EQ(ToWide(FromOem("\x81")), L"ü");
    EXPECT_EQ(ToAnsi(ToWide("")), "");
}

TEST(IniFile, LongValuesAreNotCut)
{
    const IniFile ini{ScratchFolder() + "a.ini"};
    const std::string value(3000, 'x');
    ASSERT_TRUE(ini.WriteText("S", "Long", value) && ini.WriteInt("S", "Number", -5));
    EXPECT_EQ(ini.ReadText("S", "Long"), value);
    EXPECT_EQ(ini.ReadInt("S", "Number", 0), -5);
    EXPECT_EQ(ini.ReadKeys("S"), (std::vector<std::string>{"Long", "Number"}));
}

TEST(File, ARefusedReplacementLeavesTheOldFileAndNoOther)
{
    const std::string folder = ScratchFolder();
    WriteTextFile(folder + "a", "old");
    const File inUse{folder + "a", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING};

    EXPECT_THROW(ReplaceWholeFile(folder + "a", AsBytes("new")), Win32Error);
    EXPECT_EQ(ReadTextFile(folder + "a"), "old");
    EXPECT_EQ(FindFiles(folder + "*").size(), 1u);
}

TEST(SystemErrorText, ComesInTheLanguageAskedForWithoutItsLineBreak)
{
    for (const LANGID language : {LANGID{MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)}, kUserLanguage})
    {
        const std::string text = SystemErrorText(ERROR_FILE_NOT_FOUND, language);
        EXPECT_FALSE(text.empty()) << language;
        EXPECT_EQ(text.find_first_of("\r\n"), text.npos) << text;
    }
    EXPECT_EQ(SystemErrorText(0xE0DDBEEF), "");
}

TEST(GlobalBlock, ALockEndsWithItsView)
{
    const GlobalBlock block = GlobalBlock::OfText("abc");
    EXPECT_EQ(FieldText(block.Lock<char>()), "abc");
    EXPECT_EQ(GlobalFlags(block.Get()) & GMEM_LOCKCOUNT, 0u);
    EXPECT_TRUE(LockedBlock<>{nullptr}.empty());
}

TEST(Library, IsNotTakenFromTheCurrentFolder)
{
    const std::string folder = ScratchFolder();
    ASSERT_TRUE(CopyFileA("C:\\OMVI\\libwinpthread-1.dll", (folder + "planted.dll").c_str(), TRUE));
    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    EXPECT_FALSE(Library::Load("planted.dll"));
    EXPECT_TRUE(Library::LoadFrom(folder + "planted.dll"));
}

// Why the bridge to VANTIRO binds the file dialogs only when the user browses: their library brings the print spooler
// along, and a TWAIN source loads the bridge anew for each session.
TEST(Library, ThePrintSpoolerKeepsAHandleEachTimeItIsLoaded)
{
    ASSERT_FALSE(GetModuleHandleA("winspool.drv"));
    const size_t before = CountKernelHandles();
    constexpr size_t kLoads = 5;
    for (size_t load = 0; load < kLoads; ++load)
        ASSERT_TRUE(Library::Load("winspool.drv"));
    EXPECT_EQ(CountKernelHandles(), before + kLoads);
}

TEST(Workstation, HasNoNetworkButItsOwn)
{
    const std::string folder = ScratchFolder();
    EXPECT_EQ(RunShell("ip -oneline link show up | cut -d ' ' -f 2 | tee links; exit 3", folder).exitCode, 3);
    EXPECT_EQ(ReadTextFile(folder + "links"), "lo:\n");
}

} // namespace
} // namespace omvi
