#include "Common/CommunicationLog/CommunicationLog.h"

#include "Platform/File.h"
#include "Platform/FileTurn.h"
#include "Platform/LocalTime.h"
#include "Platform/Variant.h"
#include "WyXml.h"

namespace omvi
{

void AppendCommunicationLog(const std::string& file, const std::string& label, CDOMDocument2& document,
                            const std::string& errorLevel)
{
    const XmlElement root = document.GetDocumentElement();
    // The log is read, extended and saved again, which must not drop the entry of another program in between.
    const FileTurn turn{file};
    CDOMDocument2 log;
    XmlNode copy;
    if (!root || FAILED(root->cloneNode(VARIANT_TRUE, &copy)) ||
        !(FileExists(file) ? log.Load(file) : log.Create("COMMUNICATIONLOG")))
        return;

    const XmlElement entry = log.InsertDataNode({}, "LOG");
    if (!entry)
        return;
    log.SetAttribute(entry, "dt", ToVariant(IsoText(LocalNow())));
    if (!errorLevel.empty())
        log.SetAttribute(entry, "errorlevel", ToVariant(errorLevel));
    log.SetAttribute(entry, "addinfo", ToVariant(label));
    if (log.AppendElement(entry, XmlElement{copy}))
        log.Save(file);
}

} // namespace omvi
