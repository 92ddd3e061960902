// CommunicationLogWriter <log file> <writer> <entries> <start event>: once the event is set, appends that many entries
// to the communication log, as one of several programs that write one log does. Each entry's label and document say
// who wrote it and its number.

#include "Common/CommunicationLog/CommunicationLog.h"
#include "Platform/Text.h"
#include "Tests/Support/SharedLog.h"
#include "WyXml.h"

int main(int argc, char** argv)
{
    if (!omvi::WaitForStart(argc, argv, 3))
        return 2;
    const omvi::ComApartment apartment;
    for (int entry = 0; entry < omvi::LeadingInt(argv[3]); ++entry)
    {
        const std::string label = omvi::Format("writer %s entry %d", argv[2], entry);
        omvi::CDOMDocument2 document;
        if (!document.Create("ENTRY") || !document.SetNodeValueString(document.GetDocumentElement(), label))
            return 1;
        omvi::AppendCommunicationLog(argv[1], label, document);
    }
    return 0;
}
