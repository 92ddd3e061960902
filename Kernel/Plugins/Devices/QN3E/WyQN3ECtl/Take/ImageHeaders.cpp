#include "Take/ImageHeaders.h"

#include "Common/Config/InstalledSensors.h"

namespace omvi::ctl
{

void ImageHeader::Read(const CQmNetData& packet)
{
    ReadItem(packet["SessionID"], sessionId);
    ReadItem(packet["PatientLastName"], lastName);
    ReadItem(packet["PatientFirstName"], firstName);
    ReadItem(packet["BirthDate"], birthDate);
    ReadItem(packet["RecordingDate"], recordingDate);
    ReadItem(packet["RecordingTime"], recordingTime);
    ReadItem(packet["DoctorName"], doctor);
    ReadItem(packet["CardID"], cardId);
    ReadItem(packet["DBID"], dbId);
    ReadItem(packet["PcName"], pcName);
    ReadItem(packet["QN3SerialNo"], qn3SerialNo);
    ReadItem(packet["RZ1SerialNo"], rz1SerialNo);
    ReadItem(packet["HWVersion"], hwVersion);
    ReadItem(packet["HWRevision"], hwRevision);
    ReadItem(packet["SWVersion"], swVersion);
    ReadItem(packet["SWRevision"], swRevision);
    ReadItem(packet["ImageOrientation"], imageOrientation);
}

void CalibId::Read(const CQmNetData& packet)
{
    ReadItem(packet["CalibIDVersion"], version);
    ReadItem(packet["CalibIDRevision"], revision);
    ReadItem(packet["SensorType"], sensorType);
    ReadItem(packet["SerialNo"], serialNo);
    ReadItem(packet["NoOfQATests"], noOfQATests);
    ReadItem(packet["DateLastQATest"], dateLastQATest);
    ReadItem(packet["Binning"], binning);
}

std::string CalibId::CorFileName() const
{
    return SensorId(1, sensorType, serialNo) + ".cor";
}

void PartImageHeader::Read(const CQmNetData& packet)
{
    ReadItem(packet["PartImageNo"], number);
    ReadItem(packet["PartImageState"], state);
    ReadItem(packet["NoOfColumns"], sensorColumns);
    ReadItem(packet["NoOfRows"], rows);
    ReadItem(packet["ImageType"], imageType);
    ReadItem(packet["PartImageLength"], length);
    ReadItem(packet["PixelSize"], pixelSize);
    ReadItem(packet["PartImgCrc"], crc);
    ReadItem(packet["Compression"], compression);
    ReadItem(packet["SensorHWVersion"], sensorHWVersion);
    ReadItem(packet["TotalExposures"], totalExposures);
    ReadItem(packet["DeviceID"], deviceId);
    sensor.Read(packet);
    ReadItem(packet["DarkOffset"], darkOffset);
    ReadItem(packet["DAC0Reference"], dac0Reference);
    ReadItem(packet["ImageOffset"], imageOffset);
    ReadItem(packet["IntegrationTime"], integrationTime);
    ReadItem(packet["EventThreshold"], eventThreshold);
    ReadItem(packet["GainCorrection"], gainCorrection);
    ReadItem(packet["DarkCorrectionPerformed"], darkCorrectionPerformed);
    ReadItem(packet["PartHistoryCode"], partHistoryCode);
}

} // namespace omvi::ctl
