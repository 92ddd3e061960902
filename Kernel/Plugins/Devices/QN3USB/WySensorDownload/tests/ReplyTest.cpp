#include "Ftp/Reply.h"

#include <gtest/gtest.h>

namespace omvi::ftp
{
namespace
{

TEST(Reply, WaitsForItsLineFeed)
{
    ReplyReader reader;
    for (const char* piece : {"2", "20 Rea", "dy\r"})
    {
        reader.Add(piece);
        EXPECT_FALSE(reader.Next());
    }
    reader.Add("\n550 No\r\n33");
    EXPECT_EQ(reader.Next().value().text, "220 Ready");
    EXPECT_EQ(reader.Next().value().replyClass, ReplyClass::PermanentFailure);
    EXPECT_FALSE(reader.Next());
}

TEST(Reply, OfManyLinesEndsOnlyWithItsOwnCodeAndABlank)
{
    std::string text = "220-Welcome\r\n550 another code\r\n220\r\n\r\n";
    for (int i = 0; i < 30; ++i)
        text += "220-more\r\n";
    text += "220 Ready";

    ReplyReader reader;
    reader.Add(text + "\r\nnonsense\r\n");
    const Reply reply = reader.Next().value();
    EXPECT_EQ(reply.text, text);
    EXPECT_EQ(reply.replyClass, ReplyClass::Completed);
    EXPECT_EQ(reader.Next().value().replyClass, ReplyClass::None);
}

TEST(Reply, ToPassiveNamesSixNumbersInBrackets)
{
    EXPECT_EQ(ParsePassiveReply("227 Entering Passive Mode (10,0,0,1,4,200)."), (PassiveAddress{"10.0.0.1", 1224}));
    for (const char* text :
         {"227 (10,0,0;1,0,200)", "227 10,0,0,1,0,200", "227 (10,0,0,1,200)", "227 (10,0,0,1,0,200", "227 (", ""})
        EXPECT_FALSE(ParsePassiveReply(text)) << text;
}

} // namespace
} // namespace omvi::ftp
