#pragma once

#include "Base/CommandDocument.h"
#include "QmNetDataItem.h"

#include <map>

namespace omvi::ctl
{

struct HostSensorRecord
{
    uint16_t version;
    uint16_t revision;
    uint16_t sensorType;
    int32_t serialNo;
    uint16_t noOfQATests;
    M4TDATE dateLastQATest;
    uint16_t binning;
    uint16_t calibrationType;
};

/// The sensors that VANTIRO says it knows. They are kept and logged; the calibration check goes by `config.xml`.
class HostSensors
{
public:
    /// Of two records with one serial number, the first stays.
    void Read(const CommandDocument& command);

private:
    std::map<std::string, HostSensorRecord> m_records;
};

} // namespace omvi::ctl
