#pragma once

#include "GainMap.h"
#include "Platform/Bytes.h"

#include <optional>
#include <string>

namespace omvi
{

/// The calibration file of the sensor maker's own imaging software. Its defects are listed beside the gain map.
struct CZevCalibFile
{
    std::string date; ///< YYYYMMDD
    std::string serial;
    std::string versionText;
    int16_t binMode = kBinned;
    GainRange gainRange;
    GainMap map;
    DefectLists defects;
    std::string xml;

    /// Nothing for a file that is not of this kind, is cut or contradicts itself.
    static std::optional<CZevCalibFile> Read(ByteView file);

    /// The file's bytes. Without a date it gets today's.
    Bytes Write() const;
};

} // namespace omvi
