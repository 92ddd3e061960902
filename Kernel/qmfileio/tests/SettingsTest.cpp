#include "ImageFileFixture.h"

#include "Platform/Library.h"
#include "Platform/Module.h"

namespace omvi
{
namespace
{

using namespace FileIoError;
using FileIoSettings = ImageFileFixture;

TEST_F(FileIoSettings, DecideWhichFilesBecomeReadOnly)
{
    EXPECT_FALSE(FIO_SetValue("Other", "ForceReadOnlyOnRead", "1"));
    EXPECT_FALSE(FIO_SetValue("Location", "Other", "1"));
    EXPECT_FALSE(FIO_SetValue("Location", "ForceReadOnlyOnRead", nullptr));
    ASSERT_EQ(Create(TRUE), kNone);
    ASSERT_EQ(Read(), kNone);
    EXPECT_FALSE(IsReadOnly());

    const ScopeExit restore{[] { FIO_SetValue("Location", "ForceReadOnlyOnRead", "0"); }};
    EXPECT_TRUE(FIO_SetValue("location", "forcereadonlyonread", "1"));
    ASSERT_EQ(Import(), kNone);
    EXPECT_FALSE(IsReadOnly());
    ASSERT_EQ(Read(), kNone);
    EXPECT_TRUE(IsReadOnly());
}

TEST_F(FileIoSettings, ReduceImagesForCallersOfOlderVersions)
{
    const ScopeExit restore{[] { FIO_SetAutoLUTTrafo(FALSE); }};
    SetImage(TestBitmap(ImageKind::Grey16));
    WORD mine = 0;
    EXPECT_FALSE(FIO_CheckVersion(258, &mine));
    EXPECT_FALSE(FIO_CheckVersion(262, nullptr));
    EXPECT_TRUE(FIO_CheckVersion(261, nullptr));
    EXPECT_EQ(mine, 261);
    ASSERT_EQ(Create(FALSE), kNone);
    EXPECT_EQ(Header().biBitCount, 16);

    EXPECT_TRUE(FIO_CheckVersion(260, nullptr));
    ApplyLookupTable(bitmap);
    ASSERT_EQ(Read(), kNone);
    EXPECT_EQ(ReadBitmap(), bitmap);
    EXPECT_EQ(Create(FALSE), kCreateFailed);
    EXPECT_EQ(ToBitmap(record.hHeader, record.hBits), bitmap);
}

TEST_F(FileIoSettings, ComeFromTheIniFileAndNeedNoImagingTools)
{
    for (const bool besideNamesDatabase : {false, true})
    {
        const std::string parent = ScratchFolder(), home = parent + "bin\\";
        ASSERT_TRUE(CreateFolders(home));
        WriteWholeFile(home + "copy.dll", ReadWholeFile(ProgramFolder() + "qmfileio.dll"));
        WriteTextFile(parent + "qmfiledb.ini", "[Location]\r\nForceReadOnlyOnCreate=0\r\n");
        WriteTextFile(home + "qmfiledb.ini", besideNamesDatabase ? "[Location]\r\nODBCSrc=x\r\n" : "[Location]\r\n");
        const Library copy = Library::LoadFrom(home + "copy.dll");
        decltype(FIO_CreateImageFile)* create;
        ASSERT_TRUE(copy.Bind(create, "FIO_CreateImageFile"));

        RemoveFile();
        EXPECT_EQ(create(path.c_str(), &record, 0, FALSE, 1, 90), kBadArgument);
        EXPECT_EQ(create(path.c_str(), &record, 0, FALSE, 0, 90), kNone);
        EXPECT_EQ(IsReadOnly(), besideNamesDatabase);
    }
}

} // namespace
} // namespace omvi
