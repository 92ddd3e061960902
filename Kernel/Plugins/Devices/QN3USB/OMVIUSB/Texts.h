#pragma once

#include "Resource.h"
#include "Settings.h"

#include <functional>
#include <string>

namespace omvi::usb
{

/// The library's module in VANTIRO's text server.
inline constexpr char kTextModule[] = "WyQN3USB";

/// In the user's language, else from the string table.
std::string Text(UINT id);

/// An error, a warning or a question for the user.
struct Message
{
    UINT textId = 0;
    std::string text{}; ///< Shown only when the id has no text.
    std::string details{};
    bool endsTake = true;
    UINT style = MB_ICONSTOP;
};

/// Puts a message before the user and gives the answer; 0 when it could not be shown.
using MessageSink = std::function<int(const Message&)>;

/// A message box under the product's name. Without an owner it belongs to the thread's active window.
int ShowMessage(const Settings& settings, HWND owner, const Message& message);

} // namespace omvi::usb
