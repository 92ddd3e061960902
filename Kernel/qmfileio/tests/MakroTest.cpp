#include "ImageFileFixture.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

#include <map>

namespace omvi
{
namespace
{

using namespace FileIoError;
using namespace std::string_literals;

class Makros : public ImageFileFixture
{
protected:
    /// By identifier: the name, a colon and the data.
    using Listing = std::map<WORD, std::string>;

    WORD Add(const std::string& name, const std::string& data)
    {
        return FIO_CreateMakro(path.c_str(), &newId, name.c_str(), GlobalBlock::CopyOf(AsBytes(data)).Get());
    }

    WORD Replace(WORD id, const std::string& name, const std::string& data)
    {
        return FIO_UpdateMakro(path.c_str(), id, name.c_str(), GlobalBlock::CopyOf(AsBytes(data)).Get());
    }

    WORD Delete(WORD id) { return FIO_UpdateMakro(path.c_str(), id, nullptr, nullptr); }

    WORD ReadError(WORD id)
    {
        char name[32];
        GlobalBlock data;
        const WORD result = FIO_ReadMakro(path.c_str(), id, name, data.Receive());
        EXPECT_EQ(bool{data}, result == kNone);
        return result;
    }

    /// The result, the used entries and all entries.
    std::array<WORD, 3> Info()
    {
        WORD used = 99, entries = 99;
        const WORD result = FIO_GetMakroInfo(path.c_str(), &used, &entries);
        return {result, used, entries};
    }

    Listing List()
    {
        WORD count = 0;
        GlobalBlock ids, names;
        EXPECT_EQ(FIO_ListMakros(path.c_str(), &count, ids.Receive(), names.Receive()), kNone);
        Listing listing;
        for (size_t i = 0; i < count; ++i)
        {
            const WORD id = ids.Lock<WORD>()[i];
            char name[32];
            GlobalBlock data;
            EXPECT_EQ(FIO_ReadMakro(path.c_str(), id, name, data.Receive()), kNone);
            EXPECT_STREQ(name, &names.Lock<char>()[32 * i]);
            listing[id] = name + ":"s + std::string{AsText(data.Lock())};
        }
        return listing;
    }

    uint32_t NumberAt(size_t position) { return ByteReader{AsBytes(Contents().substr(position))}.Read<uint32_t>(); }

    WORD newId = 0;
};

TEST_F(Makros, LieWhereTheirDirectorySays)
{
    const std::string content(1000, 'c'), first(100, '1'), second(50, '2'), third(80, '3');
    SetContents(content);
    ASSERT_EQ(Add("one", first), kNone);
    EXPECT_EQ(Contents(), content + first + "KMF100\0\1\0\1\0"s + std::string(15, 0) + "\r\n\1\0one"s +
                              std::string(29, 0) + "\x64\0\0\0\x64\0\0\0\x4A\0\0\0"s);

    const auto distance = [&](size_t id) { return NumberAt(1150 + 28 + 42 * (id - 1) + 34); };
    ASSERT_EQ(Add("two", second), kNone);
    EXPECT_EQ(std::pair(distance(1), distance(2)), std::pair(150u, 50u));

    ASSERT_EQ(Delete(1), kNone);
    EXPECT_EQ(Contents().substr(1000, 50), second);
    EXPECT_EQ(distance(2), 150u);
    EXPECT_EQ(ReadError(1), kMakroDeleted);
    EXPECT_EQ(Info(), (std::array<WORD, 3>{kNone, 1, 2}));

    ASSERT_EQ(Add("three", third), kNone);
    EXPECT_EQ(newId, 3);
    EXPECT_EQ(Contents().substr(1050, 80), third);
    EXPECT_EQ(distance(3), 100u);
    EXPECT_EQ(Contents().size(), 1150u + 158);
}

TEST_F(Makros, OnAnImageOutliveEveryChange)
{
    ASSERT_EQ(Create(FALSE), kNone);
    EXPECT_EQ(Info(), (std::array<WORD, 3>{kNoMakros, 0, 0}));
    ASSERT_EQ(Add("a", "first"), kNone);
    ASSERT_EQ(Add("b", "second"), kNone);
    ASSERT_EQ(Replace(1, "A", "first, but grown"), kNone);
    EXPECT_EQ(List(), (Listing{{1, "A:first, but grown"}, {2, "b:second"}}));

    const size_t size = Contents().size();
    ASSERT_EQ(Delete(2), kNone);
    ASSERT_EQ(Delete(1), kNone);
    EXPECT_EQ(List(), Listing{});
    ASSERT_EQ(Replace(2, "B", "refilled"), kNone);
    ASSERT_EQ(Replace(1, "a", "again"), kNone);
    EXPECT_EQ(Contents().size(), size);

    SetDescription("a comment that is longer than the old one");
    ASSERT_EQ(Update(ImagePart::kComment), kNone);
    EXPECT_EQ(List(), (Listing{{1, "a:again"}, {2, "B:refilled"}}));
    ASSERT_EQ(Read(), kNone);
    EXPECT_EQ(ReadBitmap(), bitmap);
    EXPECT_TRUE(ReadHasTextsOf(record));
    EXPECT_TRUE(IsReadOnly());
}

TEST_F(Makros, RefuseWhatTheDirectoryCannotHold)
{
    EXPECT_EQ(Add("a", "x"), kOpenFailed);
    SetContents("ab");
    EXPECT_EQ(Info(), (std::array<WORD, 3>{kSeekFailed, 99, 99}));
    ASSERT_EQ(Add(std::string(31, 'n'), "x"), kNone);
    const std::string before = Contents();
    EXPECT_EQ(Add(std::string(32, 'n'), "x"), kBadArgument);
    EXPECT_EQ(Add("a", ""), kBadArgument);
    EXPECT_EQ(Replace(1, std::string(32, 'n'), "x"), kBadArgument);
    EXPECT_EQ(Replace(1, "a", ""), kBadArgument);
    EXPECT_EQ(Delete(0), kBadArgument);
    EXPECT_EQ(Delete(2), kReadFailed);
    EXPECT_EQ(ReadError(2), kBadArgument);
    EXPECT_EQ(Contents(), before);

    ByteWriter almostFull;
    almostFull.WriteText("KMF100", 9);
    almostFull.Write<uint16_t>(1559);
    almostFull.WriteZeros(17 + 1559 * 42);
    almostFull.Write<uint32_t>(1559 * 42 + 32);
    SetContents(AsText(almostFull.View()));
    EXPECT_EQ(Add("last", "x"), kNone);
    EXPECT_EQ(Add("too many", "x"), kBadArgument);
}

TEST_F(Makros, WithADamagedDirectoryAreNeitherReadNorWritten)
{
    SetContents("content");
    ASSERT_EQ(Add("a", "data"), kNone);
    const std::string sound = Contents();
    const size_t directory = sound.find("KMF100"), entryCount = 9, distance = 28 + 34, size = 28 + 38;
    for (const size_t field : {entryCount, distance, size})
    {
        const std::string damaged = std::string{sound}.replace(directory + field, 1, "\x20");
        SetContents(damaged);
        EXPECT_EQ(ReadError(1), kReadFailed) << field;
        EXPECT_EQ(Add("b", "x"), kReadFailed);
        EXPECT_EQ(Delete(1), kReadFailed);
        EXPECT_EQ(Contents(), damaged);
    }
}

TEST_F(Makros, NeverOverwriteContentToWhichADeletedEntryPoints)
{
    SetContents("content");
    ASSERT_EQ(Add("a", "data"), kNone);
    ASSERT_EQ(Delete(1), kNone);
    const size_t distance = Contents().find("KMF100") + 28 + 34;
    SetContents(Contents().replace(distance, 1, "\x09"));
    ASSERT_EQ(Replace(1, "a", "again"), kNone);
    EXPECT_TRUE(Contents().starts_with("content"));
    EXPECT_EQ(List(), (Listing{{1, "a:again"}}));
}

} // namespace
} // namespace omvi
