#pragma once

#include "Platform/ClassFactory.h"
#include "Platform/ComRegistration.h"

#include <functional>
#include <string_view>

namespace omvi
{

enum class RegistrationSwitch
{
    None,
    RegServer,
    UnregServer,
};

/// A switch follows "-" or "/" and counts only as the very end of the command line.
RegistrationSwitch FindRegistrationSwitch(std::string_view commandLine);

/// Whether the command line has the switch "Embedding" or "Automation".
bool IsStartedByCom(std::string_view commandLine);

/// The one class that a plug-in program serves. Every object that a client creates gets a process of its own.
class PluginFactory
{
public:
    PluginFactory(const CLSID& classId, const char* progId) : m_class{classId, progId, progId} {}

    /// Enters this program as the class's server, with its type library, or removes that. False when it fails.
    bool Register() const;
    bool Unregister() const;

    /// The program's main loop. It offers the class unless `create` is null, hands the thread's own messages to
    /// `onThreadMessage`, and ends on a quit message or with the last `ServerLock`. Returns the exit code.
    int Serve(const ObjectCreator& create, const std::function<void(UINT message)>& onThreadMessage) const;

private:
    ComClass m_class;
};

} // namespace omvi
