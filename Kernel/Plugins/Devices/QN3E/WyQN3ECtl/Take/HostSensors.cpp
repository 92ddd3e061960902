#include "Take/HostSensors.h"

#include "Base/ControlLog.h"
#include "Base/DateTime.h"
#include "Platform/Text.h"

namespace omvi::ctl
{

void HostSensors::Read(const CommandDocument& command)
{
    for (const Element& sensor : command.SelectAll("//COMMAND/SENSORS/SENSOR"))
    {
        const HostSensorRecord record{
            .version = sensor.GetWord("version"),
            .revision = sensor.GetWord("revision"),
            .sensorType = sensor.GetWord("sensortype"),
            .serialNo = LeadingInt(sensor.Get("serialno")),
            .noOfQATests = sensor.GetWord("noofqatests"),
            .dateLastQATest = ParseDate(sensor.Get("datelastqatest")),
            .binning = sensor.GetWord("binning"),
            .calibrationType = sensor.GetWord("calibrationtype"),
        };
        const std::string serial = Format("%08d", record.serialNo);
        m_records.try_emplace(serial, record);
        WriteControlLog(Level::Information,
                        "Sensor Info from VANTIRO:\r\n serial:%s, version:%d, revision:%d, binning:%d, sensortype:%d, "
                        "calibrationtype:%d",
                        serial.c_str(), record.version, record.revision, record.binning, record.sensorType,
                        record.calibrationType);
    }
}

} // namespace omvi::ctl
