#include "Simulators/EthernetDevice/Packet.h"

#include "Platform/ByteReader.h"
#include "Platform/Text.h"

#include <map>

namespace omvi::ethernet
{
namespace
{

constexpr char kImageRequest[] =
    "ID #SessionID\nS #PatientLastName\nS #PatientFirstName\nDATE #BirthDate\nDATE #RecordingDate\n"
    "TIME #RecordingTime\nS #DoctorName\nS #CardID\nS #DbID\nS #PcName\nW #Binning\nW #RecordingMode\n"
    "W #RecordingType\nW #ToothNo\nDW #ImageOrientation\nW #CombiMode";

std::string DisplayBitmapRequest()
{
    const std::string_view oneString =
        "W #StringID?\nW #NoOfChars?\nGRPSTART NoOfChars? #CharGrp?\nW #biWidth\nW #biHeight\nW #FontColorRed\n"
        "W #FontColorGreen\nW #FontColorBlue\nW #BackgroundColorRed\nW #BackgroundColorGreen\nW #BackgroundColorBlue\n"
        "W #KerningAmount\nW #Reserved\nSBLOB #BofDisplayBitmapPixel\nGRPEND\n";
    std::string layout = "W #NoOfStrings\n";
    for (const char* number : {"1", "2", "3", "4"})
        layout += ReplaceAll(oneString, "?", number);
    return layout;
}

} // namespace

Packet DecodeRequest(ByteView bytes)
{
    // All other requests have no fields.
    static const std::map<uint16_t, std::string> layouts{
        {kReqImage, kImageRequest},
        {kReqServiceImage, kImageRequest},
        {kReqDisplayBitmap, DisplayBitmapRequest()},
        {kReqCalibData, "W #DeviceID"},
        {kDeviceBreak, "W #State"},
        {kReqDeviceFile, "W #Format"},
        {kReqNetworkConfig, "W #Timeout\nBA6 #EthernetAddress\nBA4 #IpAddress\nBA4 #SubNetMask\n"
                            "BA4 #DefaultGatewayAddress\nS #M4TName\nTIME #Time\nDATE #Date"},
        {kReqSetClock, "TIME #Time\nDATE #Date"},
        {kReqSetName, "S #M4TName"},
        {kUpdateSource, "W #ImageSourceID"},
        {kUpdateMode, "W #SWUpdateMode"},
        {kSelectVersion, "W #SelectedID"},
        {kReqVersionDetails, "W #VersionID"},
        {kSelectComponent, "W #DeviceID\nW #VersionID"},
        {kReqComponentVersions, "W #Index"},
        {kUpdateBlock, "W #State\nBLOB #Data"},
        {kUdpNetworkConfigAck, "BA6 #EthernetAddress"},
        {kUdpNetworkConfig, "W #Timeout\nBA6 #EthernetAddress\nBA4 #IpAddress\nBA4 #SubNetMask\n"
                            "BA4 #DefGatewayAddress\nS #NameM4T\nTIME #Time\nDATE #Date"},
    };
    const auto found = layouts.find(ByteReader{bytes, std::endian::big}.Read<uint16_t>());
    return Decode(bytes, found != layouts.end() ? found->second : "");
}

} // namespace omvi::ethernet
