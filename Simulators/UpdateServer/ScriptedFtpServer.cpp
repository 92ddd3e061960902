#include "Simulators/UpdateServer/ScriptedFtpServer.h"

#include "Platform/Path.h"
#include "Platform/Text.h"
#include "Tests/Support/Waiting.h"

#include <array>

namespace omvi::update
{
namespace
{

using namespace std::chrono_literals;

constexpr char kForeignAddress[] = "192.168.15.66";
/// Longer than a client's own pause between two reads, so that it sees each piece alone.
constexpr auto kPauseBetweenPieces = 70ms;

void Listen(Socket& socket)
{
    socket.Bind({kAddress, 0});
    socket.Listen();
}

Endpoint ParsePortArgument(const std::string& argument)
{
    const std::vector<std::string> n = Split(argument, ',');
    return {n.at(0) + "." + n.at(1) + "." + n.at(2) + "." + n.at(3),
            static_cast<uint16_t>(LeadingInt(n.at(4)) * 256 + LeadingInt(n.at(5)))};
}

} // namespace

/// One control connection.
class ScriptedFtpServer::Conversation
{
public:
    Conversation(ScriptedFtpServer& server, Socket& control)
        : m_server{server}, m_script{server.m_script}, m_control{control}
    {
    }

    void Run()
    {
        m_control.SendWithoutDelay();
        Reply(m_script.greeting);
        while (const std::optional<std::string> line = ReadLine())
        {
            m_server.Record(*line);
            Answer(*line);
        }
    }

private:
    std::optional<std::string> ReadLine()
    {
        std::string line;
        for (std::array<std::byte, 1> next; !line.ends_with("\r\n"); line += AsText(next))
            if (m_control.Receive(next) == 0)
                return {};
        return line.substr(0, line.size() - 2);
    }

    void Reply(const std::string& reply)
    {
        if (reply.empty())
            return;
        if (!m_script.splitsReplies)
            return m_control.Send(AsBytes(reply + "\r\n"));
        for (const std::string& piece : {reply.substr(0, 2), reply.substr(2) + "\r", std::string{"\n"}})
        {
            m_control.Send(AsBytes(piece));
            std::this_thread::sleep_for(kPauseBetweenPieces);
        }
    }

    void Answer(const std::string& line)
    {
        const std::string verb = line.substr(0, line.find(' '));
        const std::string argument{TrimLeft(std::string_view{line}.substr(verb.size()))};
        for (const std::string& key : {line, verb})
            if (m_script.replies.contains(key))
                return Reply(m_script.replies.at(key));

        if (verb == "PORT")
            m_activePeer = ParsePortArgument(argument);
        if (verb == "PASV")
            EnterPassiveMode();
        else if (verb == "LIST")
            Transfer(AsBytes(m_script.listing.value_or(ListingOf(argument))), m_script.listFault);
        else if (verb == "RETR" && m_script.files.contains(argument))
            Transfer(m_script.files.at(argument), m_script.fileFault);
        else
            Reply(PlainReply(verb));
    }

    static std::string PlainReply(const std::string& verb)
    {
        static const std::map<std::string, std::string> kReplies = {
            {"USER", "331 Password, please"},
            {"PASS", "230 Logged on"},
            {"CWD", "250 Done"},
            {"TYPE", "200 Done"},
            {"PORT", "200 Done"},
            {"RETR", "550 No such file"},
            {"QUIT", "221 Goodbye"},
        };
        return kReplies.contains(verb) ? kReplies.at(verb) : "502 Not implemented";
    }

    void EnterPassiveMode()
    {
        Listen(m_passiveListener.emplace(Socket::Tcp()));
        const int port = m_passiveListener->LocalEndpoint().port;
        Reply(Format("227 Entering Passive Mode (%s,%d,%d)", ReplaceAll(m_script.passiveAddress, ".", ",").c_str(),
                     port / 256, port % 256));
    }

    std::string ListingOf(const std::string& folder) const
    {
        std::string listing;
        for (const auto& [path, content] : m_script.files)
            if (FolderOf(path) == folder)
                listing +=
                    Format("-rw-r--r-- 1 ftp ftp %zu Jan  2  2020 %s\r\n", content.size(), FileNameOf(path).c_str());
        return listing;
    }

    Socket OpenData(const std::string& from = kAddress)
    {
        if (std::optional<Socket> listener = std::exchange(m_passiveListener, {}))
            return listener->Accept(kPatience);
        Socket data = Socket::Tcp();
        data.Bind({from, 0});
        data.Connect(m_activePeer, kPatience);
        return data;
    }

    void SendAsStranger(ByteView bytes)
    {
        Socket data = OpenData(kForeignAddress);
        try
        {
            data.Send(bytes, kPatience);
        }
        catch (const SocketError&)
        {
            // A sound client hangs up.
        }
    }

    void Transfer(ByteView bytes, DataFault fault)
    {
        const ByteView half = bytes.first(bytes.size() / 2);
        Reply("150 Here it comes");
        switch (fault)
        {
        case DataFault::NeverConnects:
            return Reply("425 Cannot open the data connection");
        case DataFault::FallsSilent:
            return;
        case DataFault::Stalls: {
            Socket data = OpenData();
            data.Send(half, kPatience);
            std::array<std::byte, 1> nothing;
            data.Receive(nothing, kPatience);
            return Reply("426 Transfer aborted");
        }
        case DataFault::BreaksOff:
            OpenData().Send(half, kPatience);
            return Reply("426 Transfer aborted");
        case DataFault::ForeignSender:
            SendAsStranger(bytes);
            return Reply("226 Done");
        case DataFault::ForeignSenderFirst:
            SendAsStranger(half);
            [[fallthrough]];
        case DataFault::None:
            OpenData().Send(bytes, kPatience);
            return Reply("226 Done");
        }
    }

    ScriptedFtpServer& m_server;
    const FtpScript& m_script;
    Socket& m_control;
    Endpoint m_activePeer;
    std::optional<Socket> m_passiveListener;
};

ScriptedFtpServer::ScriptedFtpServer(FtpScript script) : m_script{std::move(script)}
{
    Listen(m_listener);
    m_thread = std::thread{[this] { Serve(); }};
}

ScriptedFtpServer::~ScriptedFtpServer()
{
    {
        const std::lock_guard lock{m_mutex};
        m_listener.Interrupt();
        if (m_client)
            m_client->Interrupt();
    }
    m_thread.join();
}

std::vector<std::string> ScriptedFtpServer::Commands() const
{
    const std::lock_guard lock{m_mutex};
    return m_commands;
}

void ScriptedFtpServer::Record(const std::string& command)
{
    const std::lock_guard lock{m_mutex};
    m_commands.push_back(command);
}

void ScriptedFtpServer::Serve()
{
    while (!m_listener.IsInterrupted())
    {
        try
        {
            Socket client = m_listener.Accept();
            {
                const std::lock_guard lock{m_mutex};
                if (m_listener.IsInterrupted())
                    return;
                m_client = std::move(client);
            }
            Conversation{*this, *m_client}.Run();
        }
        catch (const std::exception& error)
        {
            if (!m_listener.IsInterrupted())
                Record(std::string{"(broken off: "} + error.what() + ")");
        }
    }
}

} // namespace omvi::update
