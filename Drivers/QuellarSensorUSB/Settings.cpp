#include "Settings.h"

#include "Drivers/Common/SensorDocuments.h"

namespace omvi::quellar
{

std::string SettingsRecord::ToXML() const
{
    CDomHelper document = NewDocument(kSettingsRoot, kProductName);
    WriteLeadingSettings(document);
    document.SetInt("integration_time", integration_time);
    WriteCalibrationFilePath(document);
    document.SetInt("binned_mode", binned_mode);
    document.SetInt("trig_mode", trig_mode);
    return document.GetXML();
}

bool SettingsRecord::FromXML(std::string_view text)
{
    CDomHelper document;
    if (!document.LoadXML(text))
        return false;
    ReadImageSettings(document);
    integration_time = document.GetInt("integration_time");
    binned_mode = document.GetInt("binned_mode");
    trig_mode = document.GetInt("trig_mode");
    return true;
}

} // namespace omvi::quellar
