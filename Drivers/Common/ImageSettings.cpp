#include "Drivers/Common/ImageSettings.h"

#include "Platform/File.h"
#include "Platform/Path.h"

namespace omvi
{

void ImageSettings::ReadImageSettings(const CDomHelper& document)
{
    calibrate_gain = document.GetBool("calibrate_gain");
    calibrate_blemish = document.GetBool("calibrate_blemish");
    dark_subtract = document.GetInt("dark_subtract");
    acquire_12_bits = document.GetBool("acquire_12_bits");
    mapping = document.GetInt("mapping");
    calibration_file_path = document.GetText("calibration_file_path");
}

void ImageSettings::WriteLeadingSettings(CDomHelper& document) const
{
    document.SetBool("calibrate_gain", calibrate_gain);
    document.SetBool("calibrate_blemish", calibrate_blemish);
    document.SetInt("dark_subtract", dark_subtract);
    document.SetBool("acquire_12_bits", acquire_12_bits);
    document.SetInt("mapping", mapping);
}

void ImageSettings::WriteCalibrationFilePath(CDomHelper& document) const
{
    document.SetText("calibration_file_path", calibration_file_path);
}

std::string ImageSettings::CurrentFolder()
{
    return AsFolder(AbsolutePath("."));
}

} // namespace omvi
