#include "Session/BuiltInTemplates.h"

#include "Platform/Text.h"
#include "QmNetFunction.h"

namespace omvi::ctl
{
namespace
{

constexpr const char* kGeneral = "PARAM-TIMEOUT 10000; SD";
constexpr const char* kEmpty = "SD";
constexpr const char* kState = "W #State";
constexpr const char* kClock = "TIME #Time; DATE #Date";
constexpr const char* kText = "SBLOB /M16384 #Data";
constexpr const char* kIdList = "SBLOBW /M16384 #Data";

const std::string kTcpAddresses =
    "BA6 #EthernetAddress; BA4 #IpAddress; BA4 #SubNetMask; BA4 #DefaultGatewayAddress; S /M64 #M4TName";
const std::string kUdpAddresses =
    "BA6 #EthernetAddress; BA4 #IpAddress; BA4 #SubNetMask; BA4 #DefGatewayAddress; S /M64 #NameM4T";

const std::string kPatient = "ID #SessionID; S /M128 #PatientLastName; S /M128 #PatientFirstName; DATE #BirthDate; "
                             "DATE #RecordingDate; TIME #RecordingTime; S /M128 #DoctorName; S /M128 #CardID; ";
const std::string kRecording = "W #Binning; W #RecordingMode; W #RecordingType; W #ToothNo; DW #ImageOrientation; "
                               "W #CombiMode";
const std::string kCalibId = "W #CalibIDVersion; W #CalibIDRevision; W #SensorType; DW #SerialNo; DW #NoOfQATests; "
                             "DATE #DateLastQATest; W #Binning; W #CalibrationType";

const std::string kImageRequest = "PARAM-TIMEOUT 10000; " + kPatient + "S /M128 #DbID; S /M128 #PcName; " + kRecording;
const std::string kImageHeader =
    kPatient +
    "S /M128 #DBID; S /M128 #PcName; W #NoOfPartImages; BA16 #QN3SerialNo; BA16 #RZ1SerialNo; W #HWVersion; "
    "W #HWRevision; W #SWVersion; W #SWRevision; " +
    kRecording +
    "; W #StateSensor1; W #StateSensor2; W #DataOstravineValid; W #DeviceTypeOstravine; W #XrayDuration; W #KV; "
    "W #MA; W #ToothNoOstravine; BLOB #ErrorLog";

std::string DisplayBitmapLines()
{
    std::string lines = "PARAM-TIMEOUT 10000; W #NoOfStrings";
    for (const char* number : {"1", "2", "3", "4"})
        lines += ReplaceAll("; W #StringID<n>; W #NoOfChars<n>; GRPSTART NoOfChars<n> #CharGrp<n>; W #biWidth; "
                            "W #biHeight; W #FontColorRed; W #FontColorGreen; W #FontColorBlue; "
                            "W #BackgroundColorRed; W #BackgroundColorGreen; W #BackgroundColorBlue; "
                            "W #KerningAmount; W #Reserved; SBLOB #BofDisplayBitmapPixel; GRPEND",
                            "<n>", number);
    return lines;
}

const PacketTemplate kFixed[] = {
    {TCP_ReqAPIVersion, kGeneral},
    {TCP_ReqServiceStart, kGeneral},
    {TCP_ReqServiceStop, kGeneral},
    {TCP_ReqDeviceState, kGeneral},
    {TCP_ReqQN3RescueImg, kGeneral},
    {TCP_ReqAlive, kGeneral},
    {TCP_ReqHostBreak, kGeneral},
    {TCP_ReqGetDisplayFormat, kGeneral},
    {TCP_ReqGetQN3CalibIDTable, kGeneral},
    {TCP_ReqLastQN3ImgDetails, kGeneral},
    {TCP_ReqSWUpdate, kGeneral},
    {UDP_ReqNetWorkInfo, kGeneral},
    {UDP_ReqDeviceState, kGeneral},

    {TCP_ReqReleaseImg, kEmpty},
    {TCP_ReqNetWorkInfo, kEmpty},
    {TCP_ReqNetWorkInfoExtended, kEmpty},
    {TCP_ReqRTCTimeDate, kEmpty},
    {TCP_ReqSaveNetWorkConfig, kEmpty},
    {TCP_ReqSWUpdateState, kEmpty},
    {TCP_ReqSWUpdateCancel, kEmpty},
    {TCP_ReqSWUpdateProtocol, kEmpty},

    {TCP_DeviceBreak, kState},
    {TCP_DeviceState, kState},
    {UDP_DeviceState, kState},
    {TCP_GetQN3CalibIDTable, kState}, // The table itself needs a descriptor, and so does TCP_GetQN3CalibDataEnd.
    {TCP_SWUpdate, kState},
    {TCP_SWUpdateCancel, kState},
    {TCP_SWUpdateTerminated, kState},
    {TCP_HostBreak, kState},
    {TCP_SetRTCTimeDate, kState},
    {TCP_SaveNetWorkConfig, kState},
    {TCP_SetM4tNetWorkName, kState},

    {TCP_ReqDevCaps, "PARAM-TIMEOUT 300000; W #Format"},
    {TCP_DevCaps, "BS #Data"},
    {TCP_ReqNetWorkConfig, "W #Timeout; " + kTcpAddresses + "; " + kClock},
    {TCP_NetWorkConfig, "W #State; W #MinConfigTime"},
    {TCP_NetWorkInfo, "W #DeviceType; " + kTcpAddresses},
    {TCP_ReqSetM4tNetWorkName, "S /M64 #M4TName"},

    {UDP_NetWorkInfo, "W #DeviceType; " + kTcpAddresses},
    {UDP_DeviceRescueState, "BA22 #SessionId"},
    {UDP_ReqNetWorkConfig, "W #DeviceType; W #ConfigTime; " + kUdpAddresses},
    {UDP_NetWorkConfig, "W #Timeout; " + kUdpAddresses + "; " + kClock},
    {UDP_NetWorkConfigAck, "BA6 #EthernetAddress"},

    {TCP_ReqSWUpdateImgSrc, kIdList},
    {TCP_SWUpdateImgSrc, "W #ImageSourceID"},
    {TCP_ReqSWUpdateMode, kIdList},
    {TCP_SWUpdateMode, "W #SWUpdateMode"},
    {TCP_ReqSWUpdateSelSWVersion, kText},
    {TCP_SWUpdateSelSWVersion, "W #SelectedID"},
    {TCP_ReqSWUpdateSWVersionDetails, "W #VersionID"},
    {TCP_SWUpdateSWVersionDetails, kText},
    {TCP_ReqSWUpdateRZVersions, "W #Index"},
    {TCP_SWUpdateRZVersions, kText},
    {TCP_SWUpdateProtocol, "BLOB /M524288 #Data"},
    {TCP_ReqSWUpdateRZUpdate, kText},
    {TCP_SWUpdateRZUpdate, "W #DeviceID; W #VersionID"},
    {TCP_ReqSWUpdateImageRead, "DW #Offset; DW #Length"},
    {TCP_SWUpdateImageRead, "W #State; BLOB /M524288 #Data"},
    {TCP_SWUpdateState, "W #State; BA8 #DeviceId; BA1 #ProgressCurrent; BA1 #ProgressTotal"},
};

const PacketTemplate kRevision15[] = {
    {TCP_ReqQN3XRayImg, kImageRequest},
    {TCP_ReqQN3ServiceImg, kImageRequest, TCP_ReqQN3XRayImg},
    {TCP_QN3XRayImgBegin, kImageHeader},
    {TCP_XRayImgBlock, "ID #SessionID; DW #SequenceNo; BLOBW /M524288 #PictureData"},
    {TCP_QN3XRayImgEnd, "ID #SessionID; W #TerminationState; W #NoOfPartImages"},
    {TCP_QN3XRayPartImgBegin,
     "ID #SessionID; W #PartImageNo; W #PartImageState; W #NoOfColumns; W #NoOfRows; W #ImageType; "
     "DW #PartImageLength; W #PixelSize; DW #PartImgCrc; W #Compression; DW #SensorHWVersion; DW #TotalExposures; "
     "W #DeviceID; W #DAC0Reference; W #DarkOffset; W #ImageOffset; W #IntegrationTime; W #EventThreshold; "
     "W #GainCorrection; W #DarkCorrectionPerformed; W #PartHistoryCode; DW #NoOfQATestsSensor; " +
         kCalibId},
    {TCP_QN3XRayPartImgEnd, "ID #SessionID; W #PartImageNo; W #PartImageState"},
    {TCP_ProgressBar, "W #RecordingState; W #RecordingProgress"},
    {TCP_ReqSetDisplayBitmap, DisplayBitmapLines()},
    {TCP_GetDisplayFormat, "W #State; W #FontName; W #NoOfPixel; W #FontColorRed; W #FontColorGreen; W #FontColorBlue; "
                           "W #BackgroundColorRed; W #BackgroundColorGreen; W #BackgroundColorBlue; SBLOBW #StringIDs"},
    {TCP_LastQN3ImgDetails, "W #State; W #ImageKind; W #RescueCause; " + kImageHeader},
    {TCP_ReqDeviceBreak, "W #Reason; W #Reaction; W #DeviceID"},
    {TCP_ReqGetQN3CalibData, "W #DeviceID"},
    {TCP_GetQN3CalibData,
     "W #State; W #DeviceID; " + kCalibId +
         "; W #CalibDataVersion; W #CalibDataRevision; W #NoOfColumns; W #NoOfRows; W #PixelSize; W #Compression; "
         "DW #CRC; W #NoOfSignatureWords; DW #NoOfDataWords; W #CurrentBlockNumber; W #NoOfTotalBlocks; BLOBW #Data"},
    {TCP_ReqSetRTCTimeDate, kClock},
    {TCP_RTCTimeDate, kClock},
    {TCP_NetWorkInfoExtended, "W #DeviceType; " + kTcpAddresses + "; W #BootMode"},
    {TCP_NetAPIErrorDetected, "W #Channel; W #ErrorType; BS /M64 #DataItemName; W #RecommendedReaction; TIME #Time; "
                              "DATE #Date; SBLOB /M128 #ErrorDetails"},
};

} // namespace

std::span<const PacketTemplate> FixedTemplates()
{
    return kFixed;
}

std::span<const PacketTemplate> RevisionTemplates()
{
    return kRevision15;
}

} // namespace omvi::ctl
