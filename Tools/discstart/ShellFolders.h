#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace omvi::discstart
{

/// A folder as the shell names it, or as it stands when the shell does not know it.
std::string NormalizedFolder(const std::string& folder);

/// The file that a URL names; any other text as it is.
std::string PathOfUrl(const std::string& url);

// These ask until the user picks an acceptable folder, or cancels.

/// A folder on a fixed drive of this computer.
std::optional<std::string> ChooseLocalFolder(HWND owner);

/// A folder that holds client media.
std::optional<std::string> ChooseCentralFolder(HWND owner);

} // namespace omvi::discstart
