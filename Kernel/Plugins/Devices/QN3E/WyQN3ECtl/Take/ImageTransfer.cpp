// From the first packet of an image to its release. The device keeps its copy until it is told to release it.

#include "Platform/Text.h"
#include "Session/IOSession.h"

namespace omvi::ctl
{

void CIOSession::SmfWfimagebeginImagebegin(const CQmNetData& raw)
{
    WriteControlLog(Level::Information, "ImageBegin: \n");
    m_imageUnstored = false;
    m_partImageOpen = false;
    m_image.SetImageInfo(Decode(raw));
    m_status.SetState(StatusCode::ImageInProgress);
}

/// Mostly an exposure that has crossed a host break. The caller who asked for that break is about to leave, so the
/// image is safer on the device than in a folder that nobody will read.
void CIOSession::SmfAllstatesImagebegin(const CQmNetData&)
{
    constexpr const char* kMessage = "An image began that was not awaited. The device keeps it for a rescue take.";
    m_status.Fail(QN3E_E_RESCUE_STATE, kMessage);
    WriteControlLog(Level::Error, "%s", kMessage);
}

void CIOSession::SmfWfimageblockPartimagebegin(const CQmNetData& raw)
{
    StoreUnendedPartImage();
    m_partImageOpen = true;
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
    if (!m_partImageOpen)
    {
        m_imageUnstored = true;
        return m_status.SetError(E_FAIL, "Received image data without a part image header");
    }
    m_image.AddPixel(Decode(raw));
    ReportProgress(m_image.GetProgress());
}

void CIOSession::SmfWfimageblockPartimageend(const CQmNetData&)
{
    StorePartImage();
}

void CIOSession::StoreUnendedPartImage()
{
    if (!m_partImageOpen)
        return;
    WriteControlLog(Level::Warning, "Part image %d has no end packet.", m_image.Part().number);
    StorePartImage();
}

void CIOSession::StorePartImage()
{
    m_partImageOpen = false;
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
        StoreUnendedPartImage();
        m_image.SetImageEnd(Decode(raw));
        if (MustKeepImage())
            m_status.SetState(StatusCode::Error);
        else
        {
            m_status.SetState(StatusCode::ImageInProgress);
            Send(Build(TCP_ReqReleaseImg));
        }
    };
    Guard("CIOSession::SmfWfimageblockImageend", end, "Exception in Imageend");
    WriteControlLog(Level::Information, "ImageBlockEnd: \n");
}

/// A caller that is shown an error gives the take up without reading the files, so that counts like a failure to store
/// them. The one error that lets the image go is the E_FAIL of a refused header.
bool CIOSession::MustKeepImage() const
{
    const int32_t error = m_status.GetErrorCode();
    return m_imageUnstored || (error != QN3E_OK && error != E_FAIL);
}

void CIOSession::SmfWfreleaseimageReleaseimage(const CQmNetData&)
{
    if (IsMode(Mode::Rescue))
    {
        m_rescueReleased = true;
        Send(Build(TCP_ReqGetQN3CalibIDTable));
    }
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
