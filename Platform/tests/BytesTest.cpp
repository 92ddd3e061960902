#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

using namespace std::string_view_literals;

TEST(Bytes, FieldsAreWrittenAndReadInTheChosenOrder)
{
    for (const auto& [order, expected] : {std::pair{std::endian::little, "\x04\x03\x02\x01\x06\x05\x08\x07xy\0"sv},
                                          std::pair{std::endian::big, "\x01\x02\x03\x04\x05\x06\x07\x08xy\0"sv}})
    {
        const std::vector<uint16_t> words{0x0506, 0x0708};
        ByteWriter writer{order};
        writer.Write<uint32_t>(0);
        writer.WriteArray<uint16_t>(words);
        writer.WriteText("xy", 3);
        writer.Patch<uint32_t>(0, 0x01020304);
        EXPECT_EQ(AsText(writer.View()), expected);

        ByteReader reader{AsBytes(expected), order};
        EXPECT_EQ(reader.Read<uint32_t>(), 0x01020304u);
        EXPECT_EQ(reader.ReadArray<uint16_t>(2), words);
        EXPECT_EQ(reader.ReadText(3), "xy");
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(Bytes, NothingIsReadOrAllocatedBeyondTheEnd)
{
    ByteReader reader{AsBytes("abc"sv)};
    EXPECT_THROW(reader.Read<uint32_t>(), TruncatedInput);
    EXPECT_THROW(reader.ReadArray<uint16_t>(uint64_t{1} << 63), TruncatedInput);
    EXPECT_THROW(reader.Skip(UINT64_MAX), TruncatedInput);
    EXPECT_THROW(reader.Seek(4), TruncatedInput);
    EXPECT_EQ(reader.ReadText(3), "abc");
}

} // namespace
} // namespace omvi
