#include "Common/Plugin/PluginDocuments.h"

#include "Common/Plugin/TakeType.h"
#include "Platform/Encoding.h"
#include "Platform/Variant.h"

namespace omvi
{

bool SetAttributes(CDOMDocument2& document, const XmlElement& element, const XmlAttributes& attributes)
{
    for (const auto& [name, text] : attributes)
        if (!document.SetAttribute(element, name, ToVariant(text)))
            return false;
    return true;
}

XmlElement AppendWithAttributes(CDOMDocument2& document, const XmlNode& parent, const std::string& name,
                                const XmlAttributes& attributes)
{
    const XmlElement element = document.InsertDataNode(parent, name);
    SetAttributes(document, element, attributes);
    return element;
}

std::string RootXml(CDOMDocument2& document)
{
    const XmlElement root = document.GetDocumentElement();
    return root ? ToAnsi(XmlOf(*root)) : "";
}

std::string MakeResultDocument(const XmlAttributes& result)
{
    CDOMDocument2 document;
    if (!document.Create("LASTPARAM") || !AppendWithAttributes(document, nullptr, "RESULT", result))
        return {};
    return RootXml(document);
}

bool StartPluginInfo(CDOMDocument2Ex& info, const std::string& qxVersion,
                     std::initializer_list<const char*> furtherVerbs)
{
    if (FAILED(info.CreateXPATH("/PLUGIN_INFO/@qxversion", ToVariant(qxVersion))))
        return false;
    info.CreateXPATH("/PLUGIN_INFO/@hidden", ToVariant("1"));
    info.CreateXPATH("/PLUGIN_INFO/@system", ToVariant("1"));

    const XmlNode supported = info.InsertDataNode(nullptr, "SUPPORTED");
    const XmlNode verbs = info.InsertDataNode(supported, "VERBS");
    AppendWithAttributes(info, verbs, "VERB", {{"name", "dostandard"}});
    for (const char* verb : furtherVerbs)
        AppendWithAttributes(info, verbs, "VERB", {{"name", verb}});
    AppendWithAttributes(info, info.InsertDataNode(supported, "TYPES"), "TYPE", {{"category", kIntraoralKind}});
    return true;
}

} // namespace omvi
