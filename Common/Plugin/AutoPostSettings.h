#pragma once

#include "Common/Log/LogFile.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace omvi
{

/// Receives, for a plug-in's log, what could not go into the document.
using AutoPostXmlLog = std::function<void(LogLevel level, const char* text)>;

/// How VANTIRO is to improve each new image by itself. The settings travel with the image.
struct CAutoPostSettings
{
    bool enabled = false;
    std::array<long, 3> filterClasses{}; ///< 0 none, 1 contrast, 2 sharpening, 3 noise reduction.
    long contrast = 0;
    long brightness = 0;
    std::string wwe; ///< The parameters of the sharpening.

    /// From VANTIRO's options store, below the plug-ins' configuration folder. None without the store.
    static std::optional<CAutoPostSettings> Load(const std::string& configurationFolder);

    /// The `RURAVEVAREZERA` document; empty when it has no root. A setting that cannot be written is left out.
    std::string ToXml(const AutoPostXmlLog& log = {}) const;
};

/// The document of the stored settings. Without the store it asks for nothing.
std::string MakeAutoPostXml(const std::string& configurationFolder, const AutoPostXmlLog& log = {});

} // namespace omvi
