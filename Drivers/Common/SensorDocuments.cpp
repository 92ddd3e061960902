#include "Drivers/Common/SensorDocuments.h"

namespace omvi
{

CDomHelper NewDocument(std::string_view root, std::string_view product)
{
    CDomHelper document;
    document.LoadXML("<" + std::string{root} + R"( productName = ")" + std::string{product} +
                     R"(" schemaVersion = "1.0"/>)");
    return document;
}

std::string ErrorDocument(std::string_view root)
{
    return "<" + std::string{root} + "/>";
}

std::optional<CDomHelper> LoadForWriting(std::string_view text)
{
    CDomHelper document;
    if (!document.LoadXML(text))
        return std::nullopt;
    for (const std::string_view root : {kOmbrikSensorInfoError, kQuellarSensorInfoError, kDeviceInfoError})
        if (document.SelectNode(root))
            return std::nullopt;
    document.SelectNode("/*");
    return document;
}

std::string BuildDeviceInfoDocument(const DeviceRecord& record, std::string_view product)
{
    CDomHelper document = NewDocument("OmbrikDeviceInfo", product);
    document.SetInt("serial_number", static_cast<int32_t>(record.serialNumber));
    document.SetDate("prod_date", record.productionDate);
    document.SetInt("hardware_revision", record.hardwareRevision);
    document.SetInt("firmware_revision", record.firmwareRevision);
    document.SetInt("part_history", record.partHistory);
    return document.GetXML();
}

std::optional<DeviceRecord> ParseDeviceInfoDocument(std::string_view text)
{
    const std::optional<CDomHelper> document = LoadForWriting(text);
    if (!document)
        return std::nullopt;
    return DeviceRecord{.serialNumber = static_cast<uint32_t>(document->GetInt("serial_number")),
                        .productionDate = document->GetDate("prod_date"),
                        .hardwareRevision = static_cast<uint16_t>(document->GetInt("hardware_revision")),
                        .firmwareRevision = static_cast<uint16_t>(document->GetInt("firmware_revision")),
                        .partHistory = static_cast<int8_t>(document->GetInt("part_history"))};
}

} // namespace omvi
