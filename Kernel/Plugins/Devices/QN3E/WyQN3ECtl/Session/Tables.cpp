#include "Session/IOSession.h"

namespace omvi::ctl
{

void CIOSession::AddTransitions()
{
    using Rows = std::initializer_list<Row<CIOSession>>;

    // Every mode but UDP.
    static const Rows kTcp = {
        {"Start", "ReqApiVersion", "WfApiVersion"},
        {"WfApiVersion", "ApiVersion", "Ready", &CIOSession::SmfWfapiversionApiversion},
        {"_allstates", "Terminate", "End"},
        {"_allstates", "ResetToReady", "Ready"},
        {"_allstates", "ReqDeviceBreak", "_statemark", &CIOSession::SmfAllstatesReqdevicebreak},
        {"_allstates", "Shutdown", "WfHostbreak"},
        {"_allstates", "Progress", "_samestate", &CIOSession::SmfAllstatesProgress},
        {"_allstates", "ApiError", "_samestate", &CIOSession::APIError},
    };

    // Every take: the image, and the calibration data before or after it.
    static const Rows kImage = {
        {"Ready", "ReqDeviceState", "WfDeviceState"},
        {"WfCalibData", "CalibData", "WfCalibData", &CIOSession::SmfWfcalibdataCalibdata},
        {"WfCalibData", "CalibDataEnd", "WfCalibData", &CIOSession::SmfWfcalibdataCalibdataend},
        {"WfImageBegin", "ImageBegin", "WfImageBlock", &CIOSession::SmfWfimagebeginImagebegin},
        {"WfImageBlock", "PartImageBegin", "WfImageBlock", &CIOSession::SmfWfimageblockPartimagebegin},
        {"WfImageBlock", "PartImageEnd", "WfImageBlock", &CIOSession::SmfWfimageblockPartimageend},
        {"WfImageBlock", "DeviceState", "WfImageBlock"},
        {"WfImageBlock", "ImageBlock", "WfImageBlock", &CIOSession::SmfWfimageblockImageblock},
        {"WfImageBlock", "ImageEnd", "WfReleaseImage", &CIOSession::SmfWfimageblockImageend},
        {"WfImageBlock", "Shutdown", "_samestate"},
        {"WfReleaseImage", "Shutdown", "_samestate"},
        {"_allstates", "ImageBegin", "_samestate", &CIOSession::SmfAllstatesImagebegin},
    };

    // Takes with an exposure: sensors come and go, and the host may break off.
    static const Rows kExposure = {
        {"WfCalibTable", "CalibTable", "WfCalibData", &CIOSession::SmfWfcalibtableCalibtable},
        {"WfCalibTable", "ReqDeviceBreak", "WfCalibTable", &CIOSession::SmfAllstatesReqdevicebreak},
        {"WfCalibTable", "Hostbreak", "WfCalibTable", &CIOSession::SmfWfcalibtableHostbreak},
        {"WfImageBegin", "ReqDeviceBreak", "WfCalibTable", &CIOSession::SmfAllstatesReqdevicebreak},
        {"WfImageBegin", "ReqDeviceBreakNoChange", "_samestate", &CIOSession::SmfWfimagebeginReqdevicebreaknochange},
        {"WfImageBegin", "ReqDeviceBreakTerminate", "End", &CIOSession::SmfWfimagebeginReqdevicebreakterminate},
        {"WfHostbreak", "HostbreakDenied", "_statemark", &CIOSession::SmfWfhostbreakHostbreakdenied},
    };

    static const Rows kNormal = {
        {"WfDeviceState", "DeviceState", "WfCalibTable", &CIOSession::SmfWfdevicestateDevicestate},
        {"WfCalibTable", "DisplayFormat", "WfImage", &CIOSession::SmfWfcalibdataDisplayformat},
        {"WfCalibData", "DisplayFormat", "WfImage", &CIOSession::SmfWfcalibdataDisplayformat},
        {"WfCalibData", "ReqDeviceBreak", "WfCalibTable", &CIOSession::SmfWfcalibtableHostbreak},
        {"WfCalibData", "Image", "WfImageBegin", &CIOSession::SmfWfimageImage},
        {"WfImage", "SetDisplayBmp", "WfImage", &CIOSession::SmfWfimageSetdisplaybmp},
        {"WfImage", "Image", "WfImageBegin", &CIOSession::SmfWfimageImage},
        {"WfImage", "ImageDenied", "Error", &CIOSession::SmfWfimageImagedenied},
        {"WfImage", "ReqDeviceBreak", "WfCalibTable", &CIOSession::SmfAllstatesReqdevicebreak},
        {"WfReleaseImage", "ReleaseImage", "End", &CIOSession::SmfWfreleaseimageReleaseimage},
        {"WfHostbreak", "Hostbreak", "End", &CIOSession::SmfWfhostbreakHostbreak},
    };

    static const Rows kService = {
        {"Ready", "ReqServiceStart", "WfServiceStart"},
        {"WfServiceStart", "ServiceStart", "Ready"},
        {"WfServiceStart", "ServiceStartDenied", "Error", &CIOSession::SmfWfservicestartServicestartdenied},
        {"Ready", "ReqServiceEnd", "WfServiceEnd"},
        {"WfServiceEnd", "ServiceEnd", "End"},
        {"Ready", "ReqDeviceBreak", "Ready", &CIOSession::SmfAllstatesReqdevicebreak},
        {"WfServiceEnd", "ReqDeviceBreak", "_samestate"},
        {"Ready", "ReqServiceFunction", "WfServiceFunction"},
        {"WfServiceFunction", "ServiceFunction", "Ready", &CIOSession::SmfWfservicefunctionServicefunction},
        {"WfDeviceState", "DeviceState", "WfServiceImage", &CIOSession::SmfWfdevicestateDevicestate},
        {"WfServiceImage", "ServiceImage", "WfImageBegin", &CIOSession::SmfWfserviceimageServiceimage},
        {"WfServiceImage", "ServiceImageDenied", "Error", &CIOSession::SmfWfserviceimageServiceimagedenied},
        {"WfReleaseImage", "ReleaseImage", "Ready", &CIOSession::SmfWfreleaseimageReleaseimage},
        {"WfHostbreak", "Hostbreak", "Ready", &CIOSession::SmfWfhostbreakHostbreak},
        {"WfServiceImage", "CalibTable", "WfCalibData", &CIOSession::SmfWfcalibtableCalibtable},
        {"WfCalibData", "ServiceImage", "WfImageBegin", &CIOSession::SmfWfserviceimageServiceimage},
        {"WfCalibData", "ServiceImageDenied", "Error", &CIOSession::SmfWfserviceimageServiceimagedenied},
    };

    static const Rows kRescue = {
        {"WfDeviceState", "DeviceState", "WfLastImgDetails", &CIOSession::SmfWfdevicestateDevicestate},
        {"WfLastImgDetails", "LastImgDetails", "ReadyForRescueImage", &CIOSession::SmfWflastimgdetailsLastimgdetails},
        {"Ready", "LastImgDetails", "Ready", &CIOSession::SmfWflastimgdetailsLastimgdetails},
        {"ReadyForRescueImage", "ReqRescueImage", "WfRescueImage"},
        {"WfRescueImage", "RescueImage", "WfImageBegin", &CIOSession::SmfWfrescueimageRescueimage},
        {"WfRescueImage", "RescueImageDenied", "Error", &CIOSession::SmfWfrescueimageRescueimagedenied},
        {"WfReleaseImage", "ReleaseImage", "Ready", &CIOSession::SmfWfreleaseimageReleaseimage},
        {"Ready", "CalibTable", "WfCalibData", &CIOSession::SmfWfcalibtableCalibtable},
    };

    static const Rows kSwUpdate = {
        {"Ready", "ReqSWUpdateStart", "WfSwUpdate"},
        {"WfSwUpdate", "ReqImageSource", "_samestate", &CIOSession::SmfWfswupdateReqimagesource},
        {"WfSwUpdate", "SWUpdateStart", "SwUpdate", &CIOSession::SmfWfswupdateSwupdatestart},
        {"WfSwUpdate", "SWUpdateStartDenied", "Error", &CIOSession::SmfWfswupdateSwupdatestartdenied},
        {"_allstates", "ReqSwUpdateFunction", "WfSwUpdateFunction"},
        {"WfSwUpdateFunction", "SwUpdateFunction", "_statemark", &CIOSession::SmfWfswupdatefunctionSwupdatefunction},
        {"SwUpdate", "ReqSWUpdateMode", "SwUpdate", &CIOSession::SmfSwupdateReqswupdatemode},
        {"SwUpdate", "ReqSelectSWVersion", "SwUpdate", &CIOSession::SmfSwupdateReqselectswversion},
        {"SwUpdate", "ReqDeviceSWUpdate", "SwUpdate", &CIOSession::SmfSwupdateReqdeviceswupdate},
        {"SwUpdate", "DeviceSWUpdate", "SwUpdateInProgress"},
        {"SwUpdate", "SelectSWVersion", "SwUpdateInProgress"},
        {"SwUpdateInProgress", "SWUpdateState", "_samestate", &CIOSession::SmfSwupdateinprogressSwupdatestate},
        {"SwUpdateInProgress", "SWUpdateDone", "SwUpdate", &CIOSession::SmfSwupdateinprogressSwupdatedone},
        {"_allstates", "SWUpdateState", "_samestate", &CIOSession::SmfAllstatesSwupdatestate},
        {"_allstates", "ReqImageRead", "_samestate", &CIOSession::SmfAllstatesReqimageread},
        {"_allstates", "ReqSWUpdateCancel", "WfSwUpdateCancel"},
        {"_allstates", "SWUpdateCancel", "_samestate", &CIOSession::SmfAllstatesSwupdatecancel},
        {"_allstates", "SWUpdateTerminated", "SwUpdateFinished", &CIOSession::SmfAllstatesSwupdateterminated},
    };

    static const Rows kUdp = {
        {"Start", "UDPStart", "Ready"},
        {"_allstates", "DeviceState", "Ready", &CIOSession::SmfAllstatesDevicestate},
        {"_allstates", "DeviceRescueState", "Ready", &CIOSession::SmfAllstatesDevicerescuestate},
        {"_allstates", "NetWorkInfo", "Ready", &CIOSession::SmfAllstatesNetworkinfo},
        {"_allstates", "ReqNetWorkConfig", "Ready", &CIOSession::SmfAllstatesReqnetworkconfig},
        {"_allstates", "Stop", "Finished", &CIOSession::SmfAllstatesStop},
        {"_allstates", "Terminate", "End"},
    };

    static const std::map<Mode, std::vector<Rows>> kTablesOfMode = {
        {Mode::Normal, {kTcp, kImage, kExposure, kNormal}},
        {Mode::Service, {kTcp, kImage, kExposure, kService}},
        {Mode::Rescue, {kTcp, kImage, kRescue}},
        {Mode::SwUpdate, {kTcp, kSwUpdate}},
        {Mode::Udp, {kUdp}},
    };

    for (const Rows rows : kTablesOfMode.at(m_mode))
        AddRows<CIOSession>(rows);
}

} // namespace omvi::ctl
