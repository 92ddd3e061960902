#include "Ftp/Reply.h"
#include "Tests/Support/Fuzzing.h"

#include <cstdlib>

namespace omvi
{
namespace
{

std::vector<std::string> RepliesOf(std::string_view text, size_t readSize)
{
    std::vector<std::string> replies;
    ftp::ReplyReader reader;
    for (size_t start = 0; start < text.size(); start += readSize)
    {
        reader.Add(text.substr(start, readSize));
        while (const std::optional<ftp::Reply> reply = reader.Next())
            replies.push_back(reply->text);
    }
    return replies;
}

} // namespace

std::vector<Bytes> FuzzSeeds()
{
    using namespace std::string_view_literals;
    return {ToBytes(AsBytes("220-Welcome\r\n 220 to\r\n220 the server\r\n331 Password\n"sv)),
            ToBytes(AsBytes("227 Entering Passive Mode (10,0,0,1,0,200)\r\n"sv))};
}

/// The replies do not depend on how the network cuts them, unless a NUL hides the rest of a read.
void Fuzz(ByteView input)
{
    const std::string_view text = AsText(input);
    ftp::ParsePassiveReply(text);
    if (RepliesOf(text, text.size()) != RepliesOf(text, 3) && text.find('\0') == std::string_view::npos)
        std::abort();
}

} // namespace omvi
