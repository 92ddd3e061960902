#pragma once

#include <string>

namespace omvi::discstart
{

/// Lets a program through the Windows Firewall. What goes wrong is told to the debugger only.
bool AuthorizeInFirewall(const std::string& path, const std::string& name);

} // namespace omvi::discstart
