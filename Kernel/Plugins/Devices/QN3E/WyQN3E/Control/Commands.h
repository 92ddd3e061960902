#pragma once

// The commands of the device control library. `FillCommand` escapes whatever goes in for a placeholder.

#include <string>
#include <string_view>
#include <vector>

namespace omvi::commands
{

// On the status port: device address.
inline constexpr std::string_view kDeviceState =
    "<COMMAND><STATUSPORTINFO><ADDRESS>%s</ADDRESS><GetDeviceState/></STATUSPORTINFO><RESULTS/></COMMAND>";
inline constexpr std::string_view kNetworkInfoExtended =
    "<COMMAND><STATUSPORTINFO><ADDRESS>%s</ADDRESS><GetNetworkInfoExtended/></STATUSPORTINFO><RESULTS/></COMMAND>";
inline constexpr std::string_view kLastImageDetails =
    "<COMMAND><STATUSPORTINFO><ADDRESS>%s</ADDRESS><GetLastImageDetails/></STATUSPORTINFO><RESULTS/></COMMAND>";

/// Address, port, mode.
inline constexpr std::string_view kConnect =
    "<COMMAND><CONNECT><ADDRESS>%s</ADDRESS><PORT>%s</PORT><MODE>%s</MODE></CONNECT></COMMAND>";
/// Address, port, receive port.
inline constexpr std::string_view kConnectUdp =
    R"(<COMMAND><CONNECT><ADDRESS>%s</ADDRESS><PORT>%s</PORT><PORTRECEIVE>%s</PORTRECEIVE><MODE>UDP</MODE>)"
    R"(<SESSIONHANDLE value=""/></CONNECT></COMMAND>)";

// Into a data container, whose folder comes first.

/// Folder. The library numbers its sessions from 1 again after every disconnect.
inline constexpr std::string_view kDevCaps = R"(<COMMAND><DATACONTAINER fullpath="%s"/><SESSIONHANDLE value="1"/>)"
                                             R"(<SERVICE><DeviceData><GetDevCaps/></DeviceData></SERVICE></COMMAND>)";
inline constexpr std::string_view kDevCapsExtended =
    R"(<COMMAND><DATACONTAINER fullpath="%s"/><SESSIONHANDLE value="1"/>)"
    R"(<SERVICE><DeviceData><GetDevCaps format="extended textfile"/></DeviceData></SERVICE></COMMAND>)";
/// Folder, session handle, binning, recording mode.
inline constexpr std::string_view kScanData =
    R"(<COMMAND><DATACONTAINER fullpath="%s"/><SESSIONHANDLE value="%d"/><SERVICE><ScanData><PROPERTIES>)"
    R"(<PROPERTY name="WYDEVICE" binning="%d" recordingmode="%d" recordingtype="0" combimode="0"/>)"
    R"(<PROPERTY name="WYUNIT" unitname="" unittype="" dateofaccept="01.10.2006" internalid="1" responsible="")"
    R"( dbid="200510200800000" serialno="12345678"/></PROPERTIES></ScanData></SERVICE><SENSORS /></COMMAND>)";
/// Folder, session handle. The attributes are set afterwards.
inline constexpr std::string_view kExam =
    R"(<COMMAND><DATACONTAINER fullpath="%s"/><SESSIONHANDLE value="%d"/><SENSORS/><EXAM value="">)"
    R"(<PATIENT treat="" firstname="" internalid="" externalid="" dbid="200510200800000" lastname="" dateofbirth="")"
    R"( id="12"/><OBJECTS><TAKE name="QN3 Ethernet"><PROPERTIES><PROPERTY name="WYDEVICE" binning="" recordingmode="")"
    R"( recordingtype="" toothno="" combimode="" showpatientdata=""/></PROPERTIES><VIEW width="1000" minver="?")"
    R"( title="" vHeight="0" x="0" vx="0" y="0" regio="  " vWidth="0" vy="0" rotation="0" position="0" height="1000")"
    R"( orientation="0" type="XX" majver="?" maximized="?"/></TAKE></OBJECTS></EXAM><STATUS value="OK"/></COMMAND>)";

// In a session, whose handle comes first.

inline constexpr std::string_view kDisconnect = R"(<COMMAND><SESSIONHANDLE value="%d"/><DISCONNECT/></COMMAND>)";
inline constexpr std::string_view kHostBreak =
    R"(<COMMAND><SESSIONHANDLE value="%d"/><DEVICECMD><HostBreak/></DEVICECMD></COMMAND>)";
inline constexpr std::string_view kNetworkInfo =
    R"(<COMMAND><SESSIONHANDLE value="%d"/><SERVICE><DeviceData><GetNetworkInfo/></DeviceData></SERVICE></COMMAND>)";
inline constexpr std::string_view kSetNetworkName =
    R"(<COMMAND><SESSIONHANDLE value="%d"/><SERVICE><DeviceData><SetNetworkName networkname="%s" />)"
    R"(</DeviceData></SERVICE></COMMAND>)";
inline constexpr std::string_view kSetNetworkConfig =
    R"(<COMMAND><SESSIONHANDLE value="%d"/><SERVICE><DeviceData><SetNetworkConfig timeout="0" ethernetaddress="")"
    R"( ipaddress="" subnetmask="" gateway="" networkname="" time="" date="" /></DeviceData></SERVICE><RESULTS />)"
    R"(</COMMAND>)";
inline constexpr std::string_view kUdpSetNetworkConfig =
    R"(<COMMAND><SESSIONHANDLE value="%d"/><UDP><SetNetworkConfig ethernetaddress="" ipaddress="" subnetmask="")"
    R"( gateway="" networkname="" time="" date=""/></UDP></COMMAND>)";
inline constexpr std::string_view kSaveNetworkConfig =
    R"(<COMMAND><SESSIONHANDLE value="%d"/><SERVICE><DeviceData><SaveNetworkConfig/></DeviceData></SERVICE></COMMAND>)";

/// Session handle, and one of the filled elements below.
inline constexpr std::string_view kUpdateFrame =
    R"(<COMMAND><SESSIONHANDLE value="%d"/><SWUPDATE><DeviceData>%s</DeviceData></SWUPDATE></COMMAND>)";

inline constexpr std::string_view kUpdateStart =
    R"(<SWUpdateStart sui="%s" imagesourceid="SuiFile" swupdatemodeid="%s"/>)";
inline constexpr std::string_view kUpdateMode = R"(<SWUpdateMode swupdatemodeid="%s"/>)";
inline constexpr std::string_view kVersionDetails = R"(<GetSWUpdateSWVersionDetails swupdateversionid="%d"/>)";
inline constexpr std::string_view kDeviceVersions = R"(<GetSWUpdateDeviceVersions deviceindex="%d"/>)";
inline constexpr std::string_view kSelectVersion = R"(<SWUpdateSelSWVersion swupdateversionid="%d"/>)";
inline constexpr std::string_view kDeviceUpdate = R"(<SWUpdateDeviceUpdate swupdateversionid="%d" deviceindex="%d"/>)";
inline constexpr std::string_view kUpdateProtocol = R"(<GetSWUpdateProtocol protocolfile="%s"/>)";
inline constexpr std::string_view kUpdateCancel = "<SWUpdateCancel/>";

/// The template with the values, XML-escaped, in place of its placeholders.
std::string FillCommand(std::string_view commandTemplate, std::vector<std::string> values);

} // namespace omvi::commands
