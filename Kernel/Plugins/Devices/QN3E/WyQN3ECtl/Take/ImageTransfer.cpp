// From the first packet of an image to its release. The device keeps its copy until it is told to release it.

#include "Platform/Text.h"
#include "Session/IOSession.h"

namespace omvi::ctl
{

void CIOSession::SmfWfimagebeginImagebegin(const CQmNetData& raw)
{
    WriteControlLog(Level::Information, "ImageBegin: \n");
    m_imageUnstored = false;
    m_image.SetImageInfo(Decode(raw));
    m_status.SetState(StatusCode::ImageInProgress);
}

void CIOSession::SmfWfimageblockPartimagebegin(const CQmNetData& raw)
{
    ReportProgress(0);
    const PartImageHeader& part = m_image.Part();
    if (const HRESULT result = m_image.SetPartimageInfo(Decode(raw)); FAILED(result))
    {
        // An invalid header would be just as invalid in a rescue take.
        m_imageUnstored |= result == E_OUTOFMEMORY;
        const std::string message = Format("Couldn't save image number: %d", part.number);
        m_status.SetError(result, message);
        return WriteControlLog(Level::Error, "%s", message.c_str());
    }
    if (const char* message = m_image.GetPartImageError())
        ReportDamagedPartImage(message);

    const CIOCalibData* slot = Slot(part.deviceId);
    m_image.SetCalibFiles(slot ? slot->Files(part.sensor.SensorBinning()) : CalibFiles{});
    WriteControlLog(Level::Information, "PartImageBegin: \n");
}

void CIOSession::SmfWfimageblockImageblock(const CQmNetData& raw)
{
    m_image.AddPixel(Decode(raw));
    ReportProgress(m_image.GetProgress());
}

void CIOSession::SmfWfimageblockPartimageend(const CQmNetData&)
{
    const auto fail = [this](HRESULT result, const char* what) {
        m_imageUnstored |= m_image.HasPixelBuffer();
        m_status.SetError(result, Format("Couldn't save %s number: %d", what, m_image.Part().number),
                          "SmfWfimageblockPartimageend");
    };

    const std::string folder = m_dataContainer.Get();
    if (const HRESULT result = m_image.SaveImage(folder); FAILED(result))
        return fail(result, "image");
    if (const HRESULT result = m_image.SaveDescription(folder); FAILED(result))
        return fail(result, "image description for image");
    if (m_image.LacksPixels() && !m_image.GetPartImageError())
        ReportDamagedPartImage("Received part image data is incomplete");
    WriteControlLog(Level::Information, "PartImageEnd");
}

void CIOSession::SmfWfimageblockImageend(const CQmNetData& raw)
{
    const auto end = [&] {
        m_image.SetImageEnd(Decode(raw));
        m_status.SetState(m_imageUnstored ? StatusCode::Error : StatusCode::ImageInProgress);
        if (!m_imageUnstored)
            Send(Build(TCP_ReqReleaseImg));
    };
    Guard("CIOSession::SmfWfimageblockImageend", end, "Exception in Imageend");
    WriteControlLog(Level::Information, "ImageBlockEnd: \n");
}

void CIOSession::SmfWfreleaseimageReleaseimage(const CQmNetData&)
{
    if (IsMode(Mode::Rescue))
        Send(Build(TCP_ReqGetQN3CalibIDTable));
    else
        m_status.SetState(StatusCode::Finished);
    WriteControlLog(Level::Information, "ReleaseImage: \n");
}

void CIOSession::ReportProgress(uint32_t percent)
{
    m_result.SetResultParams("SessionState", {{"ProgressCurrent", std::to_string(percent)}, {"ProgressMax", "100"}});
}

void CIOSession::ReportDamagedPartImage(const char* message)
{
    m_status.SetInfo(QN3E_I_PART_IMAGE, message);
    WriteControlLog(Level::Error, "%s", message);
}

} // namespace omvi::ctl
