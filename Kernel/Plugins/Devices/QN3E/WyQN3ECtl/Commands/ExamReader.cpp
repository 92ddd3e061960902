#include "Commands/ExamReader.h"

#include "Base/DateTime.h"
#include "Platform/Text.h"

#include <windows.h>

namespace omvi::ctl
{
namespace
{

constexpr const char* kExamProperties = "//COMMAND/EXAM/OBJECTS/TAKE/PROPERTIES";
constexpr const char* kScanProperties = "//COMMAND/SERVICE/ScanData/PROPERTIES";

std::optional<Element> Property(const CommandDocument& command, const char* properties, const char* name)
{
    return command.Select(Format("%s/PROPERTY[@name = '%s']", properties, name));
}

/// A missing attribute leaves the field at its default.
template <class Field>
void Take(const Element& element, const char* attribute, Field& field)
{
    const std::optional<std::string> text = element.Find(attribute);
    if (!text)
        return;
    if constexpr (std::is_integral_v<Field>)
        field = static_cast<Field>(LeadingInt(*text));
    else if constexpr (std::is_same_v<Field, M4TDATE>)
        field = ParseDate(*text);
    else
        field = *text;
}

void TakeDeviceParameters(const Element& device, CExamData& exam)
{
    Take(device, "showpatientdata", exam.patInfoFormat);
    Take(device, "binning", exam.binning);
    Take(device, "recordingmode", exam.recordingMode);
    Take(device, "recordingtype", exam.recordingType);
    Take(device, "toothno", exam.toothNo);
    Take(device, "imageorientation", exam.imageOrientation);
    Take(device, "combimode", exam.combiMode);
}

/// Adds what exams and scans have in common.
CExamData Complete(CExamData exam, const CommandDocument& command, const char* properties)
{
    const std::optional<Element> sessionId = Property(command, properties, "WYSESSIONID");
    if (!sessionId || !exam.ParseSessionId(sessionId->Get("value")))
        exam.MakeSessionId(GetTickCount());

    char name[MAX_COMPUTERNAME_LENGTH + 1];
    if (DWORD size = sizeof name; GetComputerNameA(name, &size))
        exam.pcName = name;
    exam.SetExamDateTimeNow();

    std::optional<Element> device = Property(command, kExamProperties, "WYDEVICE");
    if (!device)
        device = Property(command, kScanProperties, "WYDEVICE");
    if (device)
        TakeDeviceParameters(*device, exam);
    return exam;
}

} // namespace

std::optional<CExamData> ReadExam(const CommandDocument& command)
{
    const std::optional<Element> patient = command.Select("//COMMAND/EXAM/PATIENT");
    if (!patient)
        return std::nullopt;
    CExamData exam;
    Take(*patient, "lastname", exam.lastName);
    Take(*patient, "firstname", exam.firstName);
    Take(*patient, "internalid", exam.internalId);
    Take(*patient, "dateofbirth", exam.birthDate);
    Take(*patient, "treat", exam.doctor);
    Take(*patient, "externalid", exam.cardId);
    Take(*patient, "dbid", exam.dbId);
    return Complete(exam, command, kExamProperties);
}

std::optional<CExamData> ReadScan(const CommandDocument& command)
{
    const std::optional<Element> unit = Property(command, kScanProperties, "WYUNIT");
    if (!unit)
        return std::nullopt;
    CExamData exam;
    Take(*unit, "unitname", exam.lastName);
    Take(*unit, "unittype", exam.firstName);
    Take(*unit, "internalid", exam.internalId);
    Take(*unit, "dateofaccept", exam.birthDate);
    Take(*unit, "responsible", exam.doctor);
    Take(*unit, "dbid", exam.dbId);
    return Complete(exam, command, kScanProperties);
}

} // namespace omvi::ctl
