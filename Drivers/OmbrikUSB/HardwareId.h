#pragma once

#include <string>
#include <string_view>

namespace omvi::ombrik
{

/// "vid_0e94&pid_000b" for "\\?\usb#vid_0e94&pid_000b#instance#{class}"; empty for a path of another form.
std::string HardwareIdFromPath(std::string_view devicePath);

/// Whether a lower-case text has the form "vid_xxxx&pid_xxxx".
bool IsHardwareIdWellFormed(std::string_view id);

} // namespace omvi::ombrik
