#include "Control.h"

#include "Platform/Text.h"
#include "Tests/Support/Waiting.h"

namespace omvi::control
{
namespace
{

constexpr int32_t kCapacity = 1 << 16;

Document Answer(int32_t result, const std::string& buffer)
{
    if (result != QN3E_OK)
        throw std::runtime_error{Format("the library answered 0x%x", result)};
    return Document::FromText(buffer.c_str());
}

} // namespace

Document Document::FromText(const std::string& xml)
{
    Document document;
    if (FAILED(document.m_dom->LoadXML(xml)))
        throw std::runtime_error{"not XML: " + xml};
    return document;
}

Document Document::FromFile(const std::string& path)
{
    Document document;
    if (!document.m_dom->Load(path))
        throw std::runtime_error{"not an XML file: " + path};
    return document;
}

std::string Document::Text(const std::string& xpath) const
{
    const std::vector<std::string> texts = Texts(xpath);
    return texts.empty() ? "(none)" : texts.front();
}

std::vector<std::string> Document::Texts(const std::string& xpath) const
{
    std::vector<std::string> texts;
    for (const XmlNode& node : NodesOf(m_dom->selectNodes(xpath)))
        m_dom->GetNodeValueString(node, texts.emplace_back());
    return texts;
}

int32_t Document::Error() const
{
    return std::stoi(Text("/COMMAND/STATUS/ERROR/@value"));
}

int32_t Document::SessionError() const
{
    return std::stoi(Text("/COMMAND/STATUS/SUBSTATUS/ERROR/@value"));
}

Document Send(const std::string& elements)
{
    std::string buffer = "<COMMAND>" + elements + "</COMMAND>";
    buffer.resize(kCapacity);
    int32_t length = kCapacity;
    return Answer(QN3E_SendCommand(buffer.data(), &length, nullptr), buffer);
}

Document SendInSession(const std::string& elements)
{
    return Send("<SESSIONHANDLE value='1'/>" + elements);
}

Document Status()
{
    std::string buffer(kCapacity, '\0');
    int32_t length = kCapacity;
    return Answer(QN3E_GetStatus(buffer.data(), &length), buffer);
}

Document WaitForState(const std::string& state)
{
    Document status;
    WaitUntil(state, [&] {
        status = Status();
        if (status.SessionState() != state && status.SessionError() != 0)
            throw std::runtime_error{"no " + state + " but: " + status.Text("//SUBSTATUS/ERROR/MESSAGE")};
        return status.SessionState() == state;
    });
    return status;
}

int32_t WaitForError()
{
    WaitUntil("an error", [] { return Status().SessionError() != 0; });
    return Status().SessionError();
}

Document Connect(const std::string& mode)
{
    return Send("<CONNECT><ADDRESS>127.0.0.1</ADDRESS><PORT>12837</PORT><MODE>" + mode + "</MODE></CONNECT>");
}

Document Disconnect()
{
    return SendInSession("<DISCONNECT/>");
}

Document AskStatusPort(const std::string& request, const std::string& address)
{
    return Send("<STATUSPORTINFO><ADDRESS>" + address + "</ADDRESS><" + request + "/></STATUSPORTINFO><RESULTS/>");
}

Document StartExam(const std::string& folder, const Exam& exam)
{
    return SendInSession(Format(
        R"(<DATACONTAINER fullpath="%s"/><SENSORS/><EXAM value="%s">
             <PATIENT lastname="%s" firstname="Erika" dateofbirth="1964-08-12" treat="Dr. Zahn" internalid="65538"
                      externalid="{0A1B}4711" dbid="200510200800000"/>
             <OBJECTS><TAKE><PROPERTIES>
               <PROPERTY name="WYDEVICE" binning="%d" recordingmode="10" toothno="46" imageorientation="3"/>%s
             </PROPERTIES></TAKE></OBJECTS></EXAM>)",
        folder.c_str(), exam.kind.c_str(), exam.lastName.c_str(), exam.binning, exam.moreProperties.c_str()));
}

} // namespace omvi::control
