#include "Take/ExamData.h"

#include "Base/ControlLog.h"
#include "Base/DateTime.h"
#include "Base/Hex.h"

namespace omvi::ctl
{

void CExamData::SetExamDateTimeNow()
{
    const DateTime now = Now();
    examDate = now.date;
    examTime = now.time;
}

bool CExamData::ParseSessionId(std::string_view text)
{
    if (text.size() != 2 * sizeof sessionId)
        return false;
    ParseHex(text, std::as_writable_bytes(std::span{sessionId}));
    return true;
}

void CExamData::MakeSessionId(uint32_t ticks)
{
    const auto low = [](uint32_t value) { return static_cast<uint16_t>(value); };
    const auto high = [](uint32_t value) { return static_cast<uint16_t>(value >> 16); };
    const auto pair = [&](size_t position) { return low(LeadingInt(dbId.substr(std::min(position, dbId.size()), 2))); };
    sessionId = {low(internalId), high(internalId), pair(0),  pair(2),     pair(4),   pair(6),
                 pair(8),         pair(10),         pair(12), high(ticks), low(ticks)};
}

bool CExamData::IsCalibratedServiceMode() const
{
    constexpr uint16_t kAcceptanceTest = 34;
    constexpr uint16_t kConstancyTest = 35;
    constexpr uint16_t kServiceExposure = 40;
    return recordingMode == kAcceptanceTest || recordingMode == kConstancyTest || recordingMode == kServiceExposure;
}

void CExamData::SetXrayImageInfo(CQmNetData& request) const
{
    try
    {
        request["SessionID"].SetData(sessionId);
        request["PatientLastName"].SetData(lastName);
        request["PatientFirstName"].SetData(firstName);
        request["BirthDate"].SetData(birthDate);
        request["DoctorName"].SetData(doctor);
        request["RecordingDate"].SetData(examDate);
        request["RecordingTime"].SetData(examTime);
        request["CardID"].SetData(cardId);
        request["DbID"].SetData(dbId);
        request["PcName"].SetData(pcName);
        request["Binning"].SetData(binning);
        request["RecordingMode"].SetData(recordingMode);
        request["RecordingType"].SetData(recordingType);
        request["ToothNo"].SetData(static_cast<uint16_t>(LeadingInt(toothNo)));
        request["ImageOrientation"].SetData(imageOrientation);
        request["CombiMode"].SetData(combiMode);
        WriteControlLog(Level::Information, "%s", GetDump().c_str());
    }
    catch (const CQmNetException&)
    {
        WriteControlLog(Level::Exception, "CIOSession::SetXrayImageInfo. Invalid NetAPI parameter type.");
    }
}

std::string CExamData::GetDump() const
{
    const std::pair<const char*, std::string> lines[] = {
        {"LastName", lastName},
        {"FirstName", firstName},
        {"Doctor", doctor},
        {"CardID", cardId},
        {"Binning", std::to_string(binning)},
        {"RecordingMode", std::to_string(recordingMode)},
        {"RecordingType", std::to_string(recordingType)},
        {"ToothNo", toothNo},
        {"ImageOritentaion", std::to_string(static_cast<int32_t>(imageOrientation))},
        {"CombiMode", std::to_string(combiMode)},
        {"PatInfo", patInfoFormat},
    };
    std::string dump = " Exam Params:";
    for (const auto& [label, value] : lines)
        dump += Format("\n\t\t\t\t\t\t%s: %s", label, value.c_str());
    return dump;
}

} // namespace omvi::ctl
