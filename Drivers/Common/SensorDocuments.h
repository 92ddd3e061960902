#pragma once

#include "Drivers/Common/DeviceRecord.h"
#include "Drivers/Common/DomHelper.h"

// What the XML documents of both generations have in common.

namespace omvi
{

inline constexpr std::string_view kSettingsRoot = "OmbrikSettings";
inline constexpr std::string_view kSensorInfoRoot = "OmbrikSensorInfo";

inline constexpr std::string_view kOmbrikSensorInfoError = "OmbrikSensorInfoError";
inline constexpr std::string_view kQuellarSensorInfoError = "QuellarSensorInfoError";
inline constexpr std::string_view kDeviceInfoError = "OmbrikDeviceInfoError";

/// What `WriteXMLData` gives for a device whose record has been written before.
inline constexpr HRESULT kDeviceRecordRefused = -2;

/// An empty root with the product's name and the schema version.
CDomHelper NewDocument(std::string_view root, std::string_view product);

/// What is given in place of a document that cannot be read from the sensor.
std::string ErrorDocument(std::string_view root);

/// A document that is to be written into a sensor. None for a text that does not parse, and none for an error document,
/// which would read as all zeros.
std::optional<CDomHelper> LoadForWriting(std::string_view text);

std::string BuildDeviceInfoDocument(const DeviceRecord& record, std::string_view product);
std::optional<DeviceRecord> ParseDeviceInfoDocument(std::string_view text);

} // namespace omvi
