#pragma once

#include <array>
#include <optional>
#include <string>

namespace omvi
{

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

    /// The `RURAVEVAREZERA` document; empty when no document can be made.
    std::string ToXml() const;
};

/// The document of the stored settings. Without the store it asks for nothing.
std::string MakeAutoPostXml(const std::string& configurationFolder);

} // namespace omvi
