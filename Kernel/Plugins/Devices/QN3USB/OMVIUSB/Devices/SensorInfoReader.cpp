#include "SensorInfoReader.h"

#include "PluginLog.h"
#include "SerialNumber.h"

#include "WyXml.h"

namespace omvi::usb
{
namespace
{

constexpr long kLargeSensorSize = 2;
constexpr uint16_t kSmallSensorType = 4;
constexpr uint16_t kLargeSensorType = 5;
/// The type stands before the six digits of the number.
constexpr int32_t kTypeFactor = 1000000;

template <class Value>
bool Read(const CDOMDocument2& document, const std::string& element, Value& value)
{
    const std::string path = "//OmbrikSensorInfo/" + element;
    const XmlNode node = document.selectSingleNode(path);
    bool isRead = false;
    if constexpr (std::same_as<Value, long>)
        isRead = node && document.GetNodeValueLong(node, value);
    else
        isRead = node && document.GetNodeValueString(node, value);
    if (!isRead)
        LogError("Failed to get %s %s", node ? "param" : "node", path.c_str());
    return isRead;
}

} // namespace

std::optional<CSensorCalibInfo> CSensorInfoReader::Parse() const
{
    CDOMDocument2Ex document;
    if (FAILED(document.LoadXML(m_text)))
    {
        LogError("Couldn't load xml document.");
        return std::nullopt;
    }

    long binnedMode = 0;
    long size = 0;
    std::string serialText;
    if (!Read(document, "binned_mode", binnedMode) || !Read(document, "sensor_size", size) ||
        !Read(document, "serial_number_ASCII", serialText))
        return std::nullopt;

    LogInfo("Serial_number_ASCII from XML sensor info: '%s'", serialText.c_str());
    const std::optional<std::string> serial = CheckQuellarSerial(serialText);
    long tests = 0;
    long exposures = 0;
    if (!serial || !Read(document, "num_tests", tests) || !Read(document, "num_xrays", exposures))
        return std::nullopt;

    const uint16_t type = size == kLargeSensorSize ? kLargeSensorType : kSmallSensorType;
    return CSensorCalibInfo{.binning = static_cast<uint16_t>(binnedMode == kBinnedMode ? 2 : 1),
                            .sensorType = type,
                            .serialNo = static_cast<uint32_t>(LeadingInt(*serial) - kTypeFactor * type),
                            .version = 1,
                            .revision = 0,
                            .noOfQATests = static_cast<uint32_t>(tests),
                            .totalExposures = static_cast<uint32_t>(exposures)};
}

} // namespace omvi::usb
