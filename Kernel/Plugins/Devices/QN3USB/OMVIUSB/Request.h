#pragma once

#include "Verb.h"

#include <string>

#include <windows.h>

namespace omvi::usb
{

/// What the host asks for in `LASTPARAM`.
struct Request
{
    Verb verb = Verb::Standard; ///< Always one that takes an image.
    HWND hostWindow = nullptr;

    // Without a `MODALITY` the texts are empty; with one they have at least two characters.
    std::string takeType{};
    std::string regio{};
    int orientation = 0;
};

/// Verb and window stay those of the previous request where the text gives none; the tooth never does.
Request ParseLastParams(const std::string& text, const Request& previous);

} // namespace omvi::usb
