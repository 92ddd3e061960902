#pragma once

#include "Base/Element.h"
#include "Take/ImageHeaders.h"

#include <windows.h>

namespace omvi::ctl
{

/// The sensor files that a description names.
struct CalibFiles
{
    std::vector<std::string> converted; ///< Names in the data container; empty ones for what was not converted.
    std::string installedPath;
};

/// Collects an image, part image by part image, and writes each as an IMG file with an XML description. These two
/// files are what the plug-in gets.
class CIOImage
{
public:
    /// These keep what they could read of an incomplete packet.
    void SetImageInfo(const CQmNetData& packet);
    void SetImageEnd(const CQmNetData& packet);

    /// Begins a part image. E_FAIL for an invalid header, or E_OUTOFMEMORY; pixels are then not collected.
    HRESULT SetPartimageInfo(const CQmNetData& packet);
    void SetCalibFiles(CalibFiles files) { m_calibFiles = std::move(files); }
    void AddPixel(const CQmNetData& block);

    const PartImageHeader& Part() const { return m_part; }
    bool HasPixelBuffer() const { return m_pixels.has_value(); }

    /// What the device says is wrong with the part image; null when nothing is.
    const char* GetPartImageError() const;

    /// Whether fewer pixels came than both the announced length and the image's size.
    bool LacksPixels() const;

    /// In percent.
    uint32_t GetProgress() const;

    /// These make the folder, one level deep. Pixels that never came are saved as 0.
    HRESULT SaveImage(const std::string& folder);
    HRESULT SaveDescription(const std::string& folder);

private:
    Element DescribePatient() const;
    Element DescribeDevice() const;
    Element DescribeSensor() const;
    Element DescribeImage() const;

    ImageHeader m_header;
    uint16_t m_recordingMode = 0;
    uint16_t m_noOfPartImages = 0; ///< Only told at an image's end, so that of the previous image.
    uint16_t m_terminationState = 0;

    PartImageHeader m_part;
    std::optional<std::vector<uint16_t>> m_pixels;
    uint64_t m_received = 0;
    CalibFiles m_calibFiles;
    Element m_calibFileList{"CALIBFILES"}; ///< Grows with every description of the session.
};

/// Where the description of a part image lies.
std::string DescriptionPath(const std::string& folder, uint16_t partImageNo);

} // namespace omvi::ctl
