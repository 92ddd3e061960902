#pragma once

#include "Base/Items.h"

namespace omvi::ctl
{

// `Read` stops at the first missing item with a `CQmNetException` and keeps what it has read.

/// Whose image it is and what took it.
struct ImageHeader
{
    SessionId sessionId{};
    std::string lastName;
    std::string firstName;
    M4TDATE birthDate;
    M4TDATE recordingDate;
    M4TTIME recordingTime;
    std::string doctor;
    std::string cardId;
    std::string dbId;
    std::string pcName;
    std::string qn3SerialNo;
    std::string rz1SerialNo;
    uint16_t hwVersion = 0;
    uint16_t hwRevision = 0;
    uint16_t swVersion = 0;
    uint16_t swRevision = 0;
    uint32_t imageOrientation = 0;

    void Read(const CQmNetData& packet);
};

/// A sensor and the state of its calibration.
struct CalibId
{
    uint16_t version = 0;
    uint16_t revision = 0;
    uint16_t sensorType = 0;
    uint32_t serialNo = 0;
    uint32_t noOfQATests = 0;
    M4TDATE dateLastQATest;
    uint16_t binning = 0;

    void Read(const CQmNetData& packet);

    /// The binning, with 1 for a value that is no digit.
    uint16_t SensorBinning() const { return binning > 9 ? 1 : binning; }

    /// The name under which the sensor's calibration data is saved.
    std::string CorFileName() const;
};

/// The image of one sensor.
struct PartImageHeader
{
    /// Each row has a word before and after the sensor's columns.
    static constexpr uint32_t kBorderColumns = 2;

    uint16_t number = 0;
    uint16_t state = 0;
    uint16_t sensorColumns = 0;
    uint16_t rows = 0;
    uint16_t imageType = 0;
    uint32_t length = 0; ///< In pixels.
    uint16_t pixelSize = 0;
    uint32_t crc = 0;
    uint16_t compression = 0;
    uint32_t sensorHWVersion = 0;
    uint32_t totalExposures = 0;
    uint16_t deviceId = 0;
    CalibId sensor;
    int16_t darkOffset = 0;
    uint16_t dac0Reference = 0;
    uint16_t imageOffset = 0;
    uint16_t integrationTime = 0;
    uint16_t eventThreshold = 0;
    uint16_t gainCorrection = 0;
    uint16_t darkCorrectionPerformed = 0;
    uint16_t partHistoryCode = 0;

    void Read(const CQmNetData& packet);

    uint32_t Columns() const { return sensorColumns + kBorderColumns; }
    uint64_t PixelCount() const { return uint64_t{Columns()} * rows; }
};

} // namespace omvi::ctl
