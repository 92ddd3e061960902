#pragma once

#include "Base/Items.h"

namespace omvi::ctl
{

/// The parameters of one take. In a service scan, the X-ray unit stands in the patient's place.
struct CExamData
{
    SessionId sessionId{};
    std::string lastName = "Last";
    std::string firstName = "First";
    uint32_t internalId = 0;
    M4TDATE birthDate{1, 1, 2000};
    M4TDATE examDate{1, 1, 2000};
    M4TTIME examTime{};
    std::string doctor = "Doctor";
    std::string cardId = "12345678";
    std::string dbId = "1234567890";
    std::string pcName = "VANTIRO";
    std::string patInfoFormat = "$LastName$, $FirstName$ *$Birthdate_short$";
    uint16_t binning = 0;
    uint16_t recordingMode = 0;
    uint16_t recordingType = 0;
    std::string toothNo;
    uint32_t imageOrientation = 0;
    uint16_t combiMode = 0;

    void SetExamDateTimeNow();

    /// Takes 44 hexadecimal digits; false for a text of any other length.
    bool ParseSessionId(std::string_view text);

    /// Makes up a session id from the patient's ids and a tick count.
    void MakeSessionId(uint32_t ticks);

    /// Whether the recording mode asks for a service image that needs the sensor's calibration.
    bool IsCalibratedServiceMode() const;

    /// Fills an image request as far as its layout allows.
    void SetXrayImageInfo(CQmNetData& request) const;

    /// For the log.
    std::string GetDump() const;
};

} // namespace omvi::ctl
