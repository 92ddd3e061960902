#pragma once

#include "Drivers/Common/DomHelper.h"

namespace omvi
{

/// The settings that decide what becomes of a frame, named as their elements are.
struct ImageSettings
{
    bool calibrate_gain = true;
    bool calibrate_blemish = true;
    int32_t dark_subtract = 1;
    bool acquire_12_bits = false;
    int32_t mapping = 0;
    std::string calibration_file_path = CurrentFolder();

    void ReadImageSettings(const CDomHelper& document);

    // Each generation's document has elements of its own between these.
    void WriteLeadingSettings(CDomHelper& document) const;
    void WriteCalibrationFilePath(CDomHelper& document) const;

private:
    static std::string CurrentFolder();
};

} // namespace omvi
