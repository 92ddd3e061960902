#include "Take/IOImage.h"

#include "Base/ControlLog.h"
#include "Base/DateTime.h"
#include "Base/ElementDom.h"
#include "Base/Files.h"
#include "Base/Hex.h"
#include "Common/Image/ImgHeader.h"

namespace omvi::ctl
{
namespace
{

constexpr uint16_t kCommentLength = 256;

/// What a 32-bit process could hold at the very most.
constexpr uint64_t kMaxPixels = INT32_MAX / sizeof(uint16_t);

} // namespace

std::string DescriptionPath(const std::string& folder, uint16_t partImageNo)
{
    return PathIn(folder, Format("%08d.xml", partImageNo));
}

void CIOImage::SetImageInfo(const CQmNetData& packet)
{
    m_terminationState = 0;
    m_pixels.reset();
    try
    {
        m_header.Read(packet);
        Read(packet, "RecordingMode", m_recordingMode);
    }
    catch (const CQmNetException& exception)
    {
        WriteControlLog(Level::Warning, "IOImage:SetImageInfo. %s", exception.what());
    }
}

void CIOImage::SetImageEnd(const CQmNetData& packet)
{
    ReadIfPresent(packet, "SessionID", m_header.sessionId);
    ReadIfPresent(packet, "NoOfPartImages", m_noOfPartImages);
    ReadIfPresent(packet, "TerminationState", m_terminationState);
}

HRESULT CIOImage::SetPartimageInfo(const CQmNetData& packet)
{
    m_pixels.reset();
    m_received = 0;
    try
    {
        m_part.Read(packet);
        if (m_part.Columns() > UINT16_MAX || std::max<uint64_t>(m_part.length, m_part.PixelCount()) > kMaxPixels)
            throw CQmNetException{"The part image is too large"};

        std::vector<uint16_t> pixels;
        pixels.reserve(static_cast<size_t>(m_part.PixelCount()));
        m_pixels = std::move(pixels);
    }
    catch (const std::bad_alloc&)
    {
        WriteControlLog(Level::Error, "IOImage:SetPartimageInfo. Out of memory.");
        return E_OUTOFMEMORY;
    }
    catch (const CQmNetException&)
    {
        WriteControlLog(Level::Exception, "IOImage:SetPartimageInfo. Invalid NETAPI data.");
        return E_FAIL;
    }

    if (m_part.length < m_part.PixelCount())
        WriteControlLog(Level::Warning,
                        "IOImage:SetPartimageInfo: PartImageLength < NoOfColumns * NoOfRows, adjusting allocation "
                        "size to %llu words",
                        m_part.PixelCount());
    WriteControlLog(Level::Information, "IOImage:PartimageInfo \n\tColumns: %u\n\tRows: %i\n\tImageLength: %u",
                    m_part.Columns(), m_part.rows, m_part.length);
    return S_OK;
}

void CIOImage::AddPixel(const CQmNetData& block)
{
    if (!m_pixels)
        return;
    std::span<const uint16_t> words;
    if (!ReadIfPresent(block, "PictureData", words))
        return WriteControlLog(Level::Exception, "IOImage:AddPixel: udwNoOfPixel: %zu", words.size());

    const auto kept = words.first(std::min(words.size(), static_cast<size_t>(m_part.PixelCount()) - m_pixels->size()));
    m_pixels->insert(m_pixels->end(), kept.begin(), kept.end());
    m_received += words.size();

    if (kept.size() < words.size() && m_received > m_part.length)
        WriteControlLog(Level::Warning, "IOImage:AddPixel: dropped %zu excess pixels", words.size() - kept.size());
    WriteControlLog(Level::Information, "IOImage:AddPixel: udwNoOfPixel: %zu (%u%%)", words.size(), GetProgress());
}

const char* CIOImage::GetPartImageError() const
{
    constexpr std::array<const char*, 7> kMessages{
        nullptr,
        "Received part image data is corrupt",
        "Received part image data is invalid",
        "No part image data available",
        "Invalid part image header",
        "Invalid part image block number",
        "Invalid part image CRC",
    };
    return m_part.state < kMessages.size() ? kMessages[m_part.state]
                                           : "Part image error occured. No details available.";
}

bool CIOImage::LacksPixels() const
{
    return m_received < m_part.length && m_received < m_part.PixelCount();
}

uint32_t CIOImage::GetProgress() const
{
    return m_part.length == 0 ? 0 : static_cast<uint32_t>(std::min<uint64_t>(m_received * 100 / m_part.length, 100));
}

HRESULT CIOImage::SaveImage(const std::string& folder)
{
    if (!m_pixels)
        return E_FAIL;
    m_pixels->resize(static_cast<size_t>(m_part.PixelCount()));

    ByteWriter head;
    WriteImgHeader(head, {kCommentLength, static_cast<uint16_t>(m_part.Columns()), m_part.rows, ImgPixelType::Word});
    head.WriteZeros(kCommentLength);

    MakeFolder(folder);
    const std::string path = PathIn(folder, Format("image_%03d.img", m_part.number));
    if (!TryWriteFile(path, {head.View(), AsBytes(*m_pixels)}))
        return E_FAIL;
    WriteControlLog(Level::Information, "SaveImage: Rows: %d Cols:%u = NumPixel:%zu (m_udwNoOfPixel: %llu)",
                    m_part.rows, m_part.Columns(), m_pixels->size(), m_received);
    return S_OK;
}

HRESULT CIOImage::SaveDescription(const std::string& folder)
{
    for (const std::string& name : m_calibFiles.converted)
    {
        Element& file = m_calibFileList.Add({"CALIBFILE"});
        if (!name.empty())
            file.Set("filename", name);
    }
    MakeFolder(folder);
    const Element description{
        "IMAGEDESCRIPTION", {}, {DescribePatient(), DescribeDevice(), DescribeSensor(), DescribeImage()}};
    return SaveAsDocument(description, DescriptionPath(folder, m_part.number)) ? S_OK : E_FAIL;
}

Element CIOImage::DescribePatient() const
{
    return Element{"PATIENT"}
        .Set("lastname", m_header.lastName)
        .Set("firstname", m_header.firstName)
        .Set("birthdate", DateText(m_header.birthDate))
        .Set("doctor", m_header.doctor)
        .Set("cardid", m_header.cardId)
        .Set("dbid", m_header.dbId)
        .Set("sessionid", HexText(AsBytes(m_header.sessionId)))
        .Set("pcname", m_header.pcName);
}

Element CIOImage::DescribeDevice() const
{
    return Element{"DEVICE"}
        .Set("qn3serialno", m_header.qn3SerialNo)
        .Set("rz1serialno", m_header.rz1SerialNo)
        .Set("hwversion", m_header.hwVersion)
        .Set("hwrevision", m_header.hwRevision)
        .Set("swversion", m_header.swVersion)
        .Set("swrevision", m_header.swRevision)
        .Set("darkoffset", "0");
}

Element CIOImage::DescribeSensor() const
{
    const CalibId& sensor = m_part.sensor;
    return Element{.name = "SENSOR", .children = {m_calibFileList}}
        .Set("version", sensor.version)
        .Set("revision", sensor.revision)
        .Set("sensortype", sensor.sensorType)
        .Set("serialno", sensor.serialNo)
        .Set("noofqatests", sensor.noOfQATests)
        .Set("calibfile", sensor.CorFileName())
        .Set("datelastqatest", DateText(sensor.dateLastQATest))
        .Set("binning", sensor.SensorBinning())
        .Set("calibrationtype", "0")
        .Set("slotno", m_part.deviceId)
        .Set("sensorhwversion", m_part.sensorHWVersion)
        .Set("totalexposures", m_part.totalExposures)
        .Set("kgffullpath", m_calibFiles.installedPath);
}

Element CIOImage::DescribeImage() const
{
    return Element{"IMAGE"}
        .Set("takedate", DateText(m_header.recordingDate))
        .Set("taketime", TimeText(m_header.recordingTime))
        .Set("terminationstate", m_terminationState)
        .Set("noofpartimages", m_noOfPartImages)
        .Set("lastpartimageno", m_part.number)
        .Set("imagetype", m_part.imageType)
        .Set("noofcolums", m_part.Columns())
        .Set("noofrows", m_part.rows)
        .Set("partimagelength", m_part.length)
        .Set("recordingmode", m_recordingMode)
        .Set("pixelsize", m_part.pixelSize)
        .Set("binning", m_part.sensor.binning)
        .Set("compression", m_part.compression)
        .Set("partimagestate", m_part.state)
        .Set("roi_left", "1")
        .Set("roi_top", "0")
        .Set("roi_width", m_part.sensorColumns)
        .Set("roi_height", m_part.rows)
        .Set("imageorientation", m_header.imageOrientation)
        .Set("darkoffset", m_part.darkOffset)
        .Set("dac0reference", m_part.dac0Reference)
        .Set("imageoffset", m_part.imageOffset)
        .Set("integrationtime", m_part.integrationTime)
        .Set("eventthreshold", m_part.eventThreshold)
        .Set("gaincorrection", m_part.gainCorrection)
        .Set("darkcorrectionperformed", m_part.darkCorrectionPerformed)
        .Set("parthistorycode", m_part.partHistoryCode)
        .Set("noofqatests", m_part.sensor.noOfQATests);
}

} // namespace omvi::ctl
