#pragma once

#include "Platform/Socket.h"
#include "Simulators/UpdateServer/UpdateServer.h"

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace omvi::update
{

/// What goes wrong after a transfer command has been answered with 150.
enum class DataFault
{
    None,
    NeverConnects,      ///< No data connection, but the final reply 425.
    FallsSilent,        ///< No data connection and no final reply.
    Stalls,             ///< Half of the data, and 426 once the client has closed the data connection.
    BreaksOff,          ///< Half of the data, then 426.
    ForeignSender,      ///< All of the data, from another address than the server's, then 226.
    ForeignSenderFirst, ///< Wrong data from another address, then a sound transfer.
};

/// How a `ScriptedFtpServer` behaves. As it stands, it is a sound server that lets everybody in.
struct FtpScript
{
    Files files = {};
    /// Empty for none at all.
    std::string greeting = "220 Ready";
    /// Replies in place of the server's own, by whole command line or by verb. The command is not carried out. An
    /// empty reply is silence.
    std::map<std::string, std::string> replies = {};
    /// In place of a UNIX listing of `files`.
    std::optional<std::string> listing = {};
    DataFault listFault = DataFault::None;
    DataFault fileFault = DataFault::None;
    /// Each reply comes in three pieces, cut inside the code and before the LF.
    bool splitsReplies = false;
    /// The address that the reply to PASV names. The server listens on its own all the same.
    std::string passiveAddress = kAddress;
};

/// An FTP server for listings and downloads that misbehaves as it is told to, on a free port of `kAddress`.
class ScriptedFtpServer
{
public:
    explicit ScriptedFtpServer(FtpScript script);
    ~ScriptedFtpServer();

    uint16_t Port() const { return m_listener.LocalEndpoint().port; }

    /// Every command line received so far.
    std::vector<std::string> Commands() const;

private:
    class Conversation;

    void Serve();
    void Record(const std::string& command);

    const FtpScript m_script;
    Socket m_listener = Socket::Tcp();
    mutable std::mutex m_mutex;
    std::optional<Socket> m_client;
    std::vector<std::string> m_commands;
    std::thread m_thread;
};

} // namespace omvi::update
