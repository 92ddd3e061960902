#include "Take/LastImageDetails.h"

#include "Base/ControlLog.h"
#include "Base/DateTime.h"
#include "Platform/Text.h"

namespace omvi::ctl
{

bool CLastImageDetails::Set(const CQmNetData& answer)
{
    try
    {
        Read(answer, "ImageKind", imageKind);
        Read(answer, "RescueCause", rescueCause);
        header.Read(answer);
        Read(answer, "ToothNo", toothNo);
        Read(answer, "CombiMode", combiMode);
        Read(answer, "Binning", binning);
        Read(answer, "RecordingMode", recordingMode);
        Read(answer, "RecordingType", recordingType);
        return true;
    }
    catch (const CQmNetException&)
    {
        WriteControlLog(Level::Exception, "CLastImageDetails::Set: invalid/empty packet data received");
        return false;
    }
}

Params CLastImageDetails::PatientParams() const
{
    return {
        {"lastname", header.lastName},
        {"firstname", header.firstName},
        {"cardID", header.cardId},
        {"doctor", header.doctor},
        {"pcname", header.pcName},
        {"birthdate", DateText(header.birthDate)},
        {"takedate", DateText(header.recordingDate)},
        {"taketime", TimeText(header.recordingTime)},
        {"imagetype", std::to_string(imageKind)},
        {"rescuecause", std::to_string(rescueCause)},
        {"terminationstate", "0"}, // The answer carries none.
    };
}

Params CLastImageDetails::RecordingParams() const
{
    return {
        {"imageorientation", std::to_string(static_cast<int32_t>(header.imageOrientation))},
        {"toothno", std::to_string(toothNo)},
        {"combimode", std::to_string(combiMode)},
        {"binning", std::to_string(binning)},
        {"recordingmode", std::to_string(recordingMode)},
        {"recordingtype", std::to_string(recordingType)},
    };
}

std::string CLastImageDetails::Describe() const
{
    return Format("LastImageDetails:\n\t\tRescueCause: %d\n\t\tPatientLastName: %s\n\t\tPatientFirstName: %s\n"
                  "\t\tDoctorName: %s\n\t\tCardID: %s\n\t\tQN3SerialNo: %s\n\t\tRZ1SerialNo: %s",
                  rescueCause, header.lastName.c_str(), header.firstName.c_str(), header.doctor.c_str(),
                  header.cardId.c_str(), header.qn3SerialNo.c_str(), header.rz1SerialNo.c_str());
}

} // namespace omvi::ctl
