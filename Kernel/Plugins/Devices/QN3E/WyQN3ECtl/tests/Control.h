#pragma once

// The library as its caller sees it: XML in, XML out.

#include "WyQN3ECtl.h"
#include "WyXml.h"

#include <memory>

namespace omvi::control
{

class Document
{
public:
    static Document FromText(const std::string& xml);
    static Document FromFile(const std::string& path);

    /// "(none)" when nothing is selected.
    std::string Text(const std::string& xpath) const;
    std::vector<std::string> Texts(const std::string& xpath) const;

    int32_t Error() const;
    int32_t SessionError() const;
    std::string SessionState() const { return Text("/COMMAND/STATUS/SUBSTATUS/@state"); }
    std::string Param(const std::string& name) const { return Text("//RESULT//PARAM[@name='" + name + "']/@value"); }

private:
    std::shared_ptr<CDOMDocument2Ex> m_dom = std::make_shared<CDOMDocument2Ex>();
};

/// Sends these elements as one command; `SendInSession` puts the session handle in front.
Document Send(const std::string& elements);
Document SendInSession(const std::string& elements);

Document Status();

/// Polls until the session is in that state. Throws when it shows an error instead.
Document WaitForState(const std::string& state);

/// Polls until the session shows an error, and returns that.
int32_t WaitForError();

Document Connect(const std::string& mode = "NORMAL");
Document Disconnect();
Document AskStatusPort(const std::string& request, const std::string& address = "127.0.0.1");

struct Exam
{
    std::string kind = "NORMAL";
    std::string lastName = "Muster";
    int binning = 1;
    std::string moreProperties{};
};

Document StartExam(const std::string& folder, const Exam& exam = {});

} // namespace omvi::control
