#include "Control/Commands.h"
#include "Control/QN3E_API.h"
#include "DateTime.h"
#include "Log.h"

#include "Common/Plugin/PluginDocuments.h"

namespace omvi
{

HRESULT CQN3E_API::SendExam(const ExamOrder& order)
{
    CDOMDocument2Ex command;
    if (FAILED(command.LoadXML(commands::FillCommand(commands::kExam, {order.folder, Handle()}))))
    {
        LogError("Couldn't find exam.xml in application path.");
        return E_FAIL;
    }
    const XmlView exam{command.selectSingleNode("/COMMAND/EXAM")};
    const auto set = [&](const char* path, const XmlAttributes& attributes) {
        return SetAttributes(command, exam.Child(path).Element(), attributes);
    };
    if (!set(".", {{"value", order.rescue ? "RESCUE" : "NORMAL"}}) ||
        !set("PATIENT", {{"firstname", order.patient.firstName},
                         {"lastname", order.patient.lastName},
                         {"dateofbirth", FormatDateTime(order.patient.dateOfBirth, kIsoDate)},
                         {"externalid", order.patient.externalId}}))
    {
        LogError("Couldn't set patient data in exam command");
        return E_FAIL;
    }
    if (!set("OBJECTS/TAKE/VIEW", {{"regio", order.displayRegion}, {"type", order.takeType}}) ||
        !set("OBJECTS/TAKE/PROPERTIES/PROPERTY[@name='WYDEVICE']",
             {{"binning", std::to_string(order.binning)},
              {"toothno", order.displayRegion},
              {"imageorientation", std::to_string(order.orientation)},
              {"recordingtype", "0"},
              {"recordingmode", std::to_string(static_cast<int>(TakeKind::Patient))},
              {"combimode", "0"},
              {"showpatientdata", order.patientDisplayPattern}}))
    {
        LogError("Couldn't set image data in exam command");
        return E_FAIL;
    }

    if (FAILED(ExecuteCommand(command, m_response)))
        LogError("Couldn't read XML answer for command service");
    else if (HasError())
        LogError("An error has occurred during take. Error: '%s'", m_response.ErrorLine().c_str());
    else
        return S_OK;
    return E_FAIL;
}

HRESULT CQN3E_API::SendScanData(const std::string& folder, int binning, TakeKind kind)
{
    const HRESULT result = Execute(commands::kScanData,
                                   {folder, Handle(), std::to_string(binning), std::to_string(static_cast<int>(kind))},
                                   "Control has reported an error executing command service test");
    if (kind == TakeKind::Service)
        LogInformation("ServiceTestService: ServiceImage returned with scode '0x%08X'", Hex(result));
    return result;
}

HRESULT CQN3E_API::HostBreak()
{
    return Execute(commands::kHostBreak, {Handle()});
}

} // namespace omvi
