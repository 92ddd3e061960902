#pragma once

#include "Simulators/Phantom/Radiograph.h"
#include "Simulators/Phantom/SensorFile.h"
#include "Tests/Support/Workstation.h"

#include "WyQN3PrePro.h"

#include <gmock/gmock.h>

#include <optional>

namespace omvi
{

using phantom::Frame;

/// What a caller tells the library about one image.
struct Request
{
    int sensorType = 4;
    int hardBinning = 1;
    std::string serial = "04000123";
    int bitDepth = 16;
    int softBinning = 1;
    int transform = kTransformByTooth;
    std::string takeType = "46XI"; ///< by default this tooth is not turned
    std::string description;
    std::optional<RECT> roi;
    std::string settings; ///< lines of the INI file, starting in section QN3
};

/// What the caller finds in its take afterwards.
struct Outcome
{
    int code = 0;
    tagTAKE take{}; ///< its handles have been freed
    BITMAPINFOHEADER header{};
    Bytes headerTable; ///< the palette or lookup table
    Frame picture;     ///< in memory order

    std::string AutoCorr() const { return take.AutoCorr; }
    std::string Flags() const { return AutoCorr().substr(AutoCorr().find("X,")); }
};

/// Calls the built library as the plug-ins do.
class PreProFixture : public testing::Test
{
protected:
    PreProFixture();

    /// Without pixels it asks for the demonstration image.
    Outcome Process(Frame raw, const Request& request = {});

    void Calibrate(const phantom::Sensor& sensor);

    /// Settings under which the pixels come out as they are after the sensor's corrections.
    static inline const std::string kUnfiltered =
        "LUT=0\nSPFILTER=-1\nDENOISINGPARAMS=0\nAutoDetectDefectRowColThreshold=0\n";

    static inline std::string log; ///< of the last `Process`
    const std::string folder = ScratchFolder();
    const std::string sensorFile = folder + "sensor.kgf";
};

/// The pixels of a DIB handle pair.
Frame PictureOf(HGLOBAL header, HGLOBAL bits);

} // namespace omvi
