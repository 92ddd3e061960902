#pragma once

#include "Platform/Variant.h"

#include <string>
#include <vector>

namespace omvi
{

/// What the device control library has written down about one raw image.
struct ImageDescription
{
    struct Patient
    {
        std::string lastName, firstName;
        OleDate birthDate;
        std::string doctor, cardId, databaseId, sessionId, station;
    };

    struct Device
    {
        long hardwareVersion, hardwareRevision, softwareVersion, softwareRevision;
        std::string serialNumber, moduleSerialNumber;
    };

    struct Sensor
    {
        long binning, type, serialNumber, version, revision, qaTests, calibrationType, slot, hardwareVersion, exposures;
        std::string calibrationFile, lastQaTest;
        std::string sensorFile; ///< The installed one, with which the image is corrected.
        std::vector<std::string> calibrationFiles;
    };

    struct Image
    {
        long terminationState, partImages, lastPartImage, type, columns, rows, partImageLength, recordingMode,
            pixelSize;
        long binning, compression, partImageState;
        RECT regionOfInterest;
        OleDate takenAt;
    };

    /// Two digits of the sensor's type and six of its number.
    std::string SerialText() const;
    bool IsDemoImage() const { return image.recordingMode == 0; }

    std::string xml; ///< The whole document.
    Patient patient;
    Device device;
    Sensor sensor;
    Image image;
};

/// The two files of one image in a data container.
class CImageDescriptionReader
{
public:
    CImageDescriptionReader(int slot, const std::string& folder);

    /// S_FALSE when there is no description, `E_FAIL` for an incomplete one, `E_INVALIDARG` for an image without size.
    HRESULT Read(ImageDescription& description) const;

    std::string GetDescriptionPath() const;
    std::string GetImagePath() const;

private:
    int m_slot;
    std::string m_folder;
};

/// The numbers under which a data container holds the images of the two sensors.
inline constexpr int kImageSlots[] = {1, 2};

/// Whether the data container holds a whole image: the description is written after the raw file.
bool HasStoredImage(const std::string& folder);

} // namespace omvi
