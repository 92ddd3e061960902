// Before each take, and after a rescue take, the calibration of every sensor that is not installed yet is fetched.

#include "Platform/Com.h"
#include "Platform/Owner.h"
#include "Session/IOSession.h"

namespace omvi::ctl
{
namespace
{

constexpr uint16_t kDemonstrationSensor = 2; ///< A calibration type.

// What the name of a sensor file can hold.
constexpr uint32_t kMaxSerialNo = 999999;
constexpr uint16_t kMaxSensorType = 99;
constexpr uint16_t kMaxBinning = 2;

/// Logs what is out of range and returns the binning to go on with.
uint16_t CheckRanges(const CalibId& sensor)
{
    if (sensor.serialNo > kMaxSerialNo)
        WriteControlLog(Level::Information, "Invalid Serial No: %ul", sensor.serialNo);
    if (sensor.sensorType > kMaxSensorType)
        WriteControlLog(Level::Error, "Invalid Sensor type: %i", sensor.sensorType);
    if (sensor.binning <= kMaxBinning)
        return sensor.binning;
    WriteControlLog(Level::Information, "Invalid binning: %i\n", sensor.binning);
    return 1;
}

} // namespace

void CIOSession::SmfWfcalibtableCalibtable(const CQmNetData& raw)
{
    const CQmNetData table = Decode(raw);
    const bool granted = Read<uint16_t>(table, "State") == kGranted;

    if (!granted && !IsMode(Mode::Rescue))
        Send(CQmNetData{});
    else if (const CIOCalibData* missing = granted ? CheckCalibIds(table) : nullptr)
        return RequestCalibData("CalibTable", missing->DeviceId());
    else if (WantsServiceImage())
        RequestImage(TCP_ReqQN3ServiceImg);
    else if (IsMode(Mode::Rescue))
        return FinishTake("CalibTable: no new calibdata, rescue finished");
    else
        Send(Build(TCP_ReqGetDisplayFormat));
    WriteControlLog(Level::Information, "CalibTable:");
}

void CIOSession::SmfWfcalibtableHostbreak(const CQmNetData&)
{
    Send(Build(TCP_ReqGetQN3CalibIDTable));
    WriteControlLog(Level::Information, "SensorChange: \n");
}

/// Returns the first slot whose data must be fetched, if any.
const CIOCalibData* CIOSession::CheckCalibIds(const CQmNetData& table)
{
    const auto count = Read<uint16_t>(table, "NoOfQN3CalibIDs");
    WriteControlLog(Level::Information, "%i valid Calib IDs reported.", count);
    if (count == 0)
        return nullptr;

    std::ranges::for_each(m_slots, &CIOCalibData::ClearReported);
    const ComApartment apartment;
    CInstalledSensors installed{m_hostPaths.configFile, m_hostPaths.dataFolder};
    ConnectSensorManager(installed, "check");

    CIOCalibData* slot = &m_slots.front();
    for (const CQmNetData& entry : table.GetGrp("QN3CalibIDGrp", "NoOfQN3CalibIDs"))
    {
        if (CIOCalibData* named = Slot(Read<uint16_t>(entry, "DeviceID")))
            slot = named;
        CheckCalibId(entry, *slot, installed);
    }
    const auto missing = std::ranges::find_if(m_slots, &CIOCalibData::NeedsData);
    return missing == m_slots.end() ? nullptr : &*missing;
}

void CIOSession::CheckCalibId(const CQmNetData& entry, CIOCalibData& slot, CInstalledSensors& installed)
{
    CalibId sensor;
    sensor.Read(entry);
    const auto calibrationType = Read<uint16_t>(entry, "CalibrationType");
    slot.Report(Read<uint16_t>(entry, "DeviceID"), sensor);
    WriteControlLog(
        Level::Information, "Sensor Serial:%u, Binning:%d, Version:%d, Revision:%d, Sensorype:%d, Calib.type:%d",
        sensor.serialNo, sensor.binning, sensor.version, sensor.revision, sensor.sensorType, calibrationType);

    if (calibrationType == kDemonstrationSensor)
        WriteControlLog(Level::Information, "Demonstration sensor");
    else
    {
        const uint16_t ownBinning = CheckRanges(sensor);
        const std::optional<CExamData> exam = m_exam.Get();
        const CSensorCalibInfo wanted{.binning = exam ? exam->binning : ownBinning,
                                      .sensorType = sensor.sensorType,
                                      .serialNo = sensor.serialNo,
                                      .noOfQATests = sensor.noOfQATests};
        std::string path;
        if (!installed.FindSensor(wanted, path))
            return WriteControlLog(Level::Information, "Sensorcalibdata is not installed in VANTIRO");
        WriteControlLog(Level::Information, "Sensorcalibdata is already installed in VANTIRO as %s", path.c_str());
        slot.SetInstalledFile(path, wanted.binning);
    }
    OnSensorChange(slot.DeviceId(), false);
    slot.SetInstalled(true);
}

void CIOSession::SmfWfcalibdataCalibdata(const CQmNetData& raw)
{
    try
    {
        const CQmNetData block = Decode(raw);
        if (Read<uint16_t>(block, "State") != kGranted)
            return;
        const auto deviceId = Read<uint16_t>(block, "DeviceID");
        CIOCalibData* slot = Slot(deviceId);
        if (!slot)
            WriteControlLog(Level::Warning, "Dropped calib data for unknown DeviceID:%d", deviceId);
        else if (!slot->AddCalibData(block, m_dataContainer.Get(), m_hostPaths))
        {
            FailCalibration(QN3E_E_CALIB_DATA, "Failed to decode calib data");
            WriteControlLog(Level::Error, "Could not write calibdata.");
        }
    }
    catch (...)
    {
        constexpr const char* kMessage = "Exception caught during calib data retrieval";
        FailCalibration(QN3E_E_GENERAL, kMessage);
        WriteControlLog(Level::Exception, "%s", kMessage);
    }
}

void CIOSession::SmfWfcalibdataCalibdataend(const CQmNetData& raw)
{
    const auto deviceId = Read<uint16_t>(Decode(raw), "DeviceID");
    const uint16_t otherId = deviceId == kSensor1 ? kSensor2 : kSensor1;
    CIOCalibData* slot = Slot(deviceId);
    if (slot)
        slot->ClearReported();

    const bool moreToFetch = slot && Slot(otherId)->NeedsData();
    if (moreToFetch)
        RequestCalibData("Calibdataend", otherId);
    else if (WantsServiceImage())
        RequestImage(TCP_ReqQN3ServiceImg);
    else
        Send(Build(TCP_ReqGetDisplayFormat));
    WriteControlLog(Level::Information, "CalibDataEnd: SlotNo:%i", deviceId);

    if (IsMode(Mode::Rescue) && !moreToFetch)
        FinishTake("CalibDataEnd: rescue finished");
}

CIOCalibData* CIOSession::Slot(uint16_t deviceId)
{
    return deviceId == kSensor1 || deviceId == kSensor2 ? &m_slots[deviceId - kSensor1] : nullptr;
}

void CIOSession::RequestCalibData(const char* logPrefix, uint16_t deviceId)
{
    WriteControlLog(Level::Information, "%s: TCP_ReqGetQN3CalibData for DeviceID:%d", logPrefix, deviceId);
    CQmNetData request = Build(TCP_ReqGetQN3CalibData);
    request["DeviceID"].SetData(deviceId);
    Send(std::move(request));
}

bool CIOSession::WantsServiceImage() const
{
    const std::optional<CExamData> exam = m_exam.Get();
    return exam && exam->IsCalibratedServiceMode();
}

void CIOSession::FailCalibration(int32_t code, const char* message)
{
    if (!m_rescueReleased)
        m_status.Fail(code, message);
}

void CIOSession::FinishTake(const char* logText)
{
    const ScopeExit finishInAnyCase{[this] { m_status.SetState(StatusCode::Finished); }};
    const ComApartment apartment;
    UpdateImageDescriptions(m_dataContainer.Get(), m_hostPaths);
    WriteControlLog(Level::Information, "%s", logText);
}

} // namespace omvi::ctl
