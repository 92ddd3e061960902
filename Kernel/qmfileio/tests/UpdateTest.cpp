#include "ImageFileFixture.h"

namespace omvi
{
namespace
{

using namespace FileIoError;
using enum ImageKind;
using ImageUpdate = ImageFileFixture;

TEST_F(ImageUpdate, WritesTheGroupThatAPartBelongsTo)
{
    ASSERT_EQ(Create(FALSE), kNone);
    FIO_ImageRecord expected = record;
    record.Make[0] = record.Model[0] = record.TrailerText1[0] = record.XRayParam[0] = '*';
    const auto expectAfter = [&](DWORD parts) {
        ASSERT_EQ(Update(parts), kNone);
        ASSERT_EQ(Read(), kNone);
        EXPECT_TRUE(ReadHasTextsOf(expected)) << parts;
        EXPECT_EQ(ReadBitmap(), bitmap);
        EXPECT_TRUE(IsReadOnly());
    };
    SetDescription("a comment that is longer than the old one");
    expectAfter(ImagePart::kComment);
    expected.TrailerText1[0] = '*';
    expectAfter(ImagePart::kTrailerText1);
    expected.Make[0] = expected.Model[0] = '*';
    expectAfter(ImagePart::kMake);
    expected.XRayParam[0] = '*';
    expectAfter(ImagePart::kTakeType);
}

TEST_F(ImageUpdate, ChangesTheCommentAndKeepsTheExtensionOfTheLargestDirectory)
{
    SetImage(TestBitmap(Colour));
    ASSERT_EQ(Create(FALSE, 1), kNone);
    ASSERT_EQ(Contents()[8], 26);
    for (const std::string comment : {"longer than before", "short"})
    {
        SetDescription(comment);
        ASSERT_EQ(Update(ImagePart::kComment), kNone);
        ASSERT_EQ(Read(), kNone);
        EXPECT_TRUE(ReadDescription().starts_with(comment + '\0' + kExtension));
        EXPECT_EQ(Entry(270, kCount), 19u);
    }
}

TEST_F(ImageUpdate, ReplacesThePixelsByThoseOfATurnedImage)
{
    for (const ImageKind kind : {Grey, Grey16, Colour})
    {
        RemoveFile();
        SetImage(TestBitmap(kind, 16, 12));
        ASSERT_EQ(Create(FALSE), kNone);
        const std::string before = Contents();
        SetImage(TestBitmap(kind, 12, 16));
        ASSERT_EQ(Update(ImagePart::kHeader), kNone);
        EXPECT_EQ(Contents(), before);

        ASSERT_EQ(Update(ImagePart::kHeader | ImagePart::kBits), kNone);
        ASSERT_EQ(Read(), kNone);
        EXPECT_EQ(ReadBitmap(), bitmap);
        EXPECT_EQ(Entry(278, kValue), 16u);
    }
}

TEST_F(ImageUpdate, ThatRewritesTheDirectoryEndsItsChain)
{
    for (const DWORD parts : {ImagePart::kComment, ImagePart::kBits, ImagePart::kTrailerText1})
    {
        RemoveFile();
        ASSERT_EQ(Create(TRUE), kNone);
        std::string file = Contents();
        const size_t nextDirectory = 10 + 12 * static_cast<uint8_t>(file[8]);
        const uint32_t elsewhere = 8;
        memcpy(&file[nextDirectory], &elsewhere, sizeof elsewhere);
        SetContents(file);

        SetDescription("a comment that is longer than the old one");
        ASSERT_EQ(Update(parts), kNone);
        uint32_t next = 0;
        memcpy(&next, &Contents()[nextDirectory], sizeof next);
        EXPECT_EQ(next, parts == ImagePart::kTrailerText1 ? elsewhere : 0u) << parts;
        EXPECT_EQ(Read(), kNone);
    }
}

TEST_F(ImageUpdate, ThatIsRefusedLeavesTheFileAsItWas)
{
    EXPECT_EQ(Update(ImagePart::kAll), kOpenFailed);
    const auto expectRefusal = [&](WORD error) {
        const std::string before = Contents();
        ++record.Make[0];
        EXPECT_EQ(Update(ImagePart::kAll), error);
        EXPECT_EQ(Contents(), before);
    };
    ASSERT_EQ(Create(TRUE, 1), kNone);
    expectRefusal(kBadArgument);

    RemoveFile();
    ASSERT_EQ(Create(FALSE), kNone);
    for (const Bitmap& misfit : {TestBitmap(Grey, 16, 16), TestBitmap(Grey16, 8, 12), TestBitmap(Grey, 6, 32)})
    {
        SetImage(misfit);
        expectRefusal(kBadArgument);
    }
    SetImage(TestBitmap(Grey));
    {
        const File otherReader = File::Open(path);
        expectRefusal(kOpenFailed);
        EXPECT_TRUE(IsReadOnly());
    }
    SetEntry(270, kCount, 10);
    expectRefusal(kBadTrailer);
    record.hText = nullptr;
    expectRefusal(kBadArgument);
}

} // namespace
} // namespace omvi
