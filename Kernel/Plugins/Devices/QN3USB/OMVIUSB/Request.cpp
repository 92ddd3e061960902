#include "Request.h"

#include "PluginLog.h"

#include "Common/Plugin/HostWindow.h"
#include "Common/Plugin/TakeType.h"

#include "WyXml.h"

namespace omvi::usb
{
namespace
{

std::string AttributeText(const CDOMDocument2Ex& document, const XmlElement& element, const char* name)
{
    std::string text;
    document.GetAttributeString(element, name, text);
    return text;
}

/// The verbs that only the Ethernet plug-in serves run a standard take.
Verb TakeVerbOf(const std::string& name)
{
    const Verb verb = VerbOf(name);
    return verb == Verb::Template || verb == Verb::Oem || IsForConstancyWindow(verb) ? verb : Verb::Standard;
}

void ReadHostWindow(const std::string& handleText, Request& request)
{
    const auto named = static_cast<HWND>(LongToHandle(LeadingInt(handleText)));
    if (!IsWindow(named))
        OutputDebugStringA("   *** WARNING: Plugin SetLastParam Parent Window invalid\n");
    if (const HWND window = GetHostWindow(named, IsForExam(request.verb)))
        request.hostWindow = window;
}

void ReadModality(const CDOMDocument2Ex& document, Request& request)
{
    const XmlElement modality = document.selectSingleNode("//LASTPARAM/MODALITY");
    if (!modality)
    {
        LogInfo("Couldn't set last parameters. Could not find modality");
        return;
    }
    const auto attribute = [&](const char* name) {
        std::string text;
        if (!document.GetAttributeString(modality, name, text))
            LogInfo("Couldn't set last parameters. Couldn't find %s information within modality", name);
        return text;
    };
    request.takeType = PadToTwoChars(attribute("taketype"));
    request.regio = PadToTwoChars(attribute("regio"));
    request.orientation = LeadingInt(attribute("orientation"));
}

} // namespace

Request ParseLastParams(const std::string& text, const Request& previous)
{
    Request request{previous.verb, previous.hostWindow};
    CDOMDocument2Ex document;
    if (FAILED(document.LoadXML(text)))
    {
        LogError("Couldn't load LastParams xml string.");
        return request;
    }
    const XmlElement root = document.GetDocumentElement();
    request.verb = TakeVerbOf(AttributeText(document, root, "verb"));
    ReadHostWindow(AttributeText(document, root, "hwnd"), request);
    ReadModality(document, request);
    return request;
}

} // namespace omvi::usb
