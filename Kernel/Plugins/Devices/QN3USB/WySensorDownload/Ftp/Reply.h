#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace omvi::ftp
{

/// The first digit of a reply. It is `None` for a reply that starts with no digit.
enum class ReplyClass
{
    None,
    Preliminary,
    Completed,
    Intermediate,
    TransientFailure,
    PermanentFailure,
};

struct Reply
{
    ReplyClass replyClass = ReplyClass::None;
    /// All its lines, joined by CR LF.
    std::string text;
};

/// Puts replies together from what arrives on a control connection, however that is cut.
class ReplyReader
{
public:
    /// Takes the text of one read, up to its first NUL.
    void Add(std::string_view received);

    /// The next reply, once its last line is complete.
    std::optional<Reply> Next();

    /// How much has arrived and not been given out.
    size_t PendingSize() const { return m_received.size() + m_reply.size(); }

private:
    std::optional<std::string> NextLine();

    std::string m_received;
    std::string m_reply;
    /// The code of the multi-line reply that has begun.
    std::optional<int> m_openCode;
};

struct PassiveAddress
{
    std::string address;
    uint16_t port = 0;

    bool operator==(const PassiveAddress&) const = default;
};

/// The "(h1,h2,h3,h4,p1,p2)" of a reply to PASV.
std::optional<PassiveAddress> ParsePassiveReply(std::string_view text);

} // namespace omvi::ftp
