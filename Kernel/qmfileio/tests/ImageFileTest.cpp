#include "ImageFileFixture.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using namespace FileIoError;
using namespace std::string_literals;
using enum ImageKind;
using testing::HasSubstr;
using ImageFile = ImageFileFixture;

TEST_F(ImageFile, OfEveryKindReadsBackTheSame)
{
    for (const ImageKind kind : {Grey, Indexed, Grey16, Colour})
    {
        for (const BOOL plain : {FALSE, TRUE})
        {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", plain " << plain);
            RemoveFile();
            SetImage(TestBitmap(kind));
            ASSERT_EQ(Create(plain), kNone);
            EXPECT_EQ(IsReadOnly(), !plain);

            ASSERT_EQ(plain ? Import() : Read(), kNone);
            EXPECT_EQ(ReadBitmap(), bitmap);
            EXPECT_EQ(GlobalSize(read.hHeader), kind == Colour ? 44u : kind == Grey16 ? 131112u : 1064u);
            EXPECT_TRUE(ReadHasTextsOf(record));
            EXPECT_EQ(ReadDescription(), kDescription);
        }
    }
}

TEST_F(ImageFile, KeepsItsExtensionBehindAShortCommentWhenItIsWrittenAgain)
{
    for (const std::string comment : {"", "ab"})
    {
        SCOPED_TRACE(comment);
        SetDescription(comment + '\0' + kExtension);
        ASSERT_EQ(Create(TRUE), kNone);
        ASSERT_EQ(Import(), kNone);
        const std::string description = ReadDescription();

        SetDescription(description);
        RemoveFile();
        ASSERT_EQ(Create(TRUE), kNone);
        EXPECT_EQ(Entry(65001, kCount), kExtension.size());
        ASSERT_EQ(Import(), kNone);
        EXPECT_EQ(ReadDescription(), description);
        RemoveFile();
    }
}

TEST_F(ImageFile, OfEveryKindIsReadByLibtiff)
{
    for (const ImageKind kind : {Grey, Indexed, Grey16, Colour})
    {
        for (const BOOL plain : {FALSE, TRUE})
        {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", plain " << plain);
            RemoveFile();
            SetImage(TestBitmap(kind));
            ASSERT_EQ(Create(plain), kNone);
            const ShellResult judged =
                RunShell("tiffinfo -D image.tif && tiff2rgba -n -c none image.tif rgb.tif", folder);
            EXPECT_EQ(judged.exitCode, 0);
            for (const char* line :
                 {"Resolution: 500, 400 pixels/cm", "DateTime: 2024:02:29 23:58:07", "Make: ffffffffff\n",
                  "ImageDescription: 0123456789\n", "Artist: eeeeeeeeeeee\n", "<Extension><A/>"})
                EXPECT_THAT(judged.output, HasSubstr(line));
            EXPECT_LE(WorstDifference(RgbOfFile(folder + "rgb.tif"), RgbOf(bitmap)), kind == Grey16 ? 1 : 0);
        }
    }
}

TEST_F(ImageFile, HasItsPublishedLayout)
{
    SetImage(TestBitmap(Grey, 1000, 1000));
    SetDescription(kComment + '\0' + "<no extension at all>");
    ASSERT_EQ(Create(TRUE), kNone);
    const std::string file = Contents();
    EXPECT_EQ(file.substr(0, 10), "II*\0\x08\0\0\0\x15\0"s);
    const std::pair<uint16_t, uint32_t> offsets[] = {{282, 266}, {283, 274}, {269, 282}, {316, 378},
                                                     {315, 506}, {271, 519}, {272, 530}, {305, 581},
                                                     {306, 632}, {285, 652}, {273, 684}, {270, 1000684}};
    for (const auto& [tag, offset] : offsets)
        EXPECT_EQ(Entry(tag, kValue), offset) << tag;
    const auto field = [](size_t size, char letter) { return std::string(size - 1, letter) + '\0'; };
    EXPECT_EQ(file.substr(1000695), "KTF100\0"s + field(21, 'c') + field(13, 'd') + field(96, 'i') + field(196, 'j') +
                                        field(5, 'k') + "\xFB\xFF\xFF\xFF\x70\x11\x01\0"s + std::string(36, 0) +
                                        "\r\n");
}

TEST_F(ImageFile, KeepsCommentsOfAnyLength)
{
    record.hText = nullptr;
    ASSERT_EQ(Create(TRUE), kNone);
    ASSERT_EQ(Read(), kNone);
    EXPECT_EQ(ReadDescription(), std::string(5, 0));

    const std::string unterminated(70000, 'x');
    SetDescription(unterminated);
    ASSERT_EQ(Create(TRUE), kNone);
    ASSERT_EQ(Read(), kNone);
    EXPECT_EQ(ReadDescription(), unterminated + '\0');

    SetDescription("a\0"s + kExtension);
    ASSERT_EQ(Create(TRUE), kNone);
    ASSERT_EQ(Read(), kNone);
    EXPECT_EQ(ReadDescription(), "a\0"s + kExtension + "\0\0\0"s);
}

TEST_F(ImageFile, IsCompressedUnlessItHas16Bits)
{
    for (const ImageKind kind : {Grey, Indexed, Colour})
    {
        SCOPED_TRACE(int(kind));
        SetImage(TestBitmap(kind, 64, 48));
        ASSERT_EQ(Create(TRUE, 1), kNone);
        EXPECT_EQ(Entry(259, kValue), 6u);
        for (const bool import : {false, true})
        {
            ASSERT_EQ(import ? Import() : Read(), kNone);
            EXPECT_EQ(ReadBitmap().depth, kind == Grey ? 8 : 24);
            EXPECT_LE(WorstDifference(RgbOf(ReadBitmap()), RgbOf(bitmap)), 12);
            EXPECT_EQ(ReadDescription(), kDescription);
        }
    }
    RemoveFile();
    SetImage(TestBitmap(Grey16));
    ASSERT_EQ(Create(FALSE, 1), kNone);
    ASSERT_EQ(Read(), kNone);
    EXPECT_EQ(ReadBitmap(), bitmap);
}

TEST_F(ImageFile, IsWrittenWhateverSizeTheHeaderClaims)
{
    Header().biSizeImage = 0;
    ASSERT_EQ(Create(TRUE), kNone);
    ASSERT_EQ(Import(), kNone);
    EXPECT_EQ(ReadBitmap(), bitmap);
}

TEST_F(ImageFile, IsUntouchedByARefusedWrite)
{
    ASSERT_EQ(Create(TRUE), kNone);
    const std::string before = Contents();
    EXPECT_EQ(Create(FALSE), kCreateFailed);
    EXPECT_EQ(Create(TRUE, 2), kBadArgument);

    const std::function<void()> faults[] = {
        [&] { Header().biWidth = 14; },    [&] { Header().biHeight = 16; },       [&] { Header().biHeight = -12; },
        [&] { Header().biWidth = 0; },     [&] { Header().biBitCount = 4; },      [&] { record.hBits = nullptr; },
        [&] { record.hHeader = nullptr; }, [&] { SetImage(TestBitmap(Grey16)); },
    };
    for (const auto& spoil : faults)
    {
        SetImage(TestBitmap(Grey));
        spoil();
        EXPECT_EQ(Create(TRUE, 1), kBadArgument) << &spoil - faults;
    }
    EXPECT_EQ(Contents(), before);
}

TEST_F(ImageFile, WithAnotherExtensionIsExported)
{
    path = folder + "image.bmp";
    ASSERT_EQ(Create(FALSE), kNone);
    EXPECT_EQ(RgbOfFile(path), RgbOf(bitmap));
    EXPECT_EQ(Create(FALSE), kCreateFailed);
    EXPECT_EQ(Create(TRUE), kNone);

    path = folder + "image.tiff";
    EXPECT_EQ(Create(TRUE), kReadFailed);
    EXPECT_FALSE(FileExists(path));
    SetContents("old");
    EXPECT_EQ(Create(TRUE), kReadFailed);
    EXPECT_EQ(Contents(), "old");
}

TEST_F(ImageFile, GivesOnlyTheSelectedParts)
{
    ASSERT_EQ(Create(FALSE), kNone);
    SetFieldText(read.Make, "mine");
    FIO_ImageRecord expected = read;
    EXPECT_EQ(Read(0), kNone);
    EXPECT_FALSE(ReadHasHandles());

    ASSERT_EQ(Read(ImagePart::kHeader | ImagePart::kArtist | ImagePart::kAutoCorr), kNone);
    SetFieldText(expected.Artist, record.Artist);
    SetFieldText(expected.AutoCorr, record.AutoCorr);
    EXPECT_TRUE(ReadHasTextsOf(expected));
    EXPECT_EQ(ReadDescription(), '\0' + kExtension);
    EXPECT_EQ(LockedBlock<BITMAPINFOHEADER>{read.hHeader}[0].biXPelsPerMeter, 0);
    EXPECT_FALSE(read.hBits);
}

TEST_F(ImageFile, GivesTerminatedTexts)
{
    ASSERT_EQ(Create(FALSE), kNone);
    std::string file = Contents();
    file[Entry(271, kValue) + 10] = '!';
    const size_t commentEnd = Entry(270, kValue) + kComment.size();
    file[commentEnd] = file[commentEnd + 1 + 337] = '!';
    SetContents(file);
    ASSERT_EQ(Read(), kNone);
    EXPECT_TRUE(ReadHasTextsOf(record));
    EXPECT_EQ(ReadDescription(), kDescription);
}

TEST_F(ImageFile, ThatIsCutOrLiesGivesAnErrorAndNoHandles)
{
    EXPECT_EQ(Read(), kOpenFailed);
    ASSERT_EQ(Create(TRUE), kNone);
    const std::string whole = Contents();
    for (size_t size = 0; size < whole.size(); size += 37)
    {
        SetContents(whole.substr(0, size));
        EXPECT_EQ(Read(), kReadFailed) << size;
        EXPECT_FALSE(ReadHasHandles());
    }

    const struct
    {
        uint16_t tag;
        EntryField field;
        uint32_t value;
        WORD error;
    } lies[] = {
        {256, kValue, 0, kBadTag},         {256, kValue, 14, kBadTag},      {256, kValue, 0x40000010, kBadTag},
        {257, kValue, 9000, kReadFailed},  {258, kValue, 4, kReadFailed},   {258, kValue, 16, kBadTag},
        {262, kValue, 3, kBadTag},         {270, kCount, 12, kReadFailed},  {270, kCount, 10, kBadTrailer},
        {270, kCount, 4, kBadTag},         {273, kValue, ~0u, kReadFailed}, {273, kCount, 2, kBadTag},
        {285, kTag, 286, kBadTag},         {296, kValue, 2, kBadTag},       {306, kCount, 19, kBadTag},
        {65001, kCount, ~0u, kReadFailed},
    };
    for (const auto& [tag, field, value, error] : lies)
    {
        SetContents(whole);
        SetEntry(tag, field, value);
        EXPECT_EQ(Read(), error) << tag << " " << value;
        EXPECT_FALSE(ReadHasHandles());
    }
    SetContents(std::string{whole}.replace(10 + 22 * 12, 4, "\0\0\1\0"s));
    EXPECT_EQ(Read(), kBadNextDirectory);
    EXPECT_EQ(Import(), kNone);
}

TEST_F(ImageFile, ThatClaimsMoreRowsThanItsJpegStreamCanHoldIsRefused)
{
    ASSERT_EQ(Create(TRUE, 1), kNone);
    SetEntry(257, kValue, 1000000);
    EXPECT_EQ(Read(), kReadFailed);
    EXPECT_FALSE(ReadHasHandles());
}

} // namespace
} // namespace omvi
