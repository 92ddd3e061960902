#include "Tracing.h"

#include "Dom.h"

#include "Platform/Text.h"
#include "Platform/Win32Error.h"

namespace omvi
{

void TraceComError(const ComError& error)
{
    // What is wrong with an expression or a schema, MSXML tells only through the thread's error object.
    _bstr_t source, description;
    if (ComPtr<IErrorInfo> details; GetErrorInfo(0, details.GetAddressOf()) == S_OK)
    {
        details->GetSource(source.GetAddress());
        details->GetDescription(description.GetAddress());
    }

    Trace("Warning: COM Error caught\n");
    Trace(Format("\a\tCode = 0x%08lx\n", error.Code()));
    Trace(Format("\a\tCode meaning = %s", SystemErrorText(error.Code()).c_str()));
    Trace(Format("\a\tSource = %s\n", source.length() ? FromBstr(source).c_str() : "(null)"));
    Trace(Format("\a\tDescription = %s\n", description.length() ? FromBstr(description).c_str() : error.what()));
}

void CDOMDocument2::TraceNode(const XmlNode& node, int indent)
{
    if (!node)
        return;
    Guarded([&] {
        if (dom::Type(node) == NODE_TEXT)
            return Trace(Indentation(indent) + dom::Value(node) + "\n");

        Trace(Indentation(indent) + "<" + dom::Name(node));
        for (const XmlNode& attribute : dom::Attributes(node))
            Trace(Format(" %s=\"%s\" ", dom::Name(attribute).c_str(), dom::Text(attribute).c_str()));
        const std::vector<XmlNode> children = dom::Children(node);
        Trace(children.empty() ? " />\n" : ">\n");
        for (const XmlNode& child : children)
            TraceNode(child, indent + 1);
    });
}

std::string CDOMDocument2::FormatParseError(const XmlParseError& error)
{
    Check(error ? S_OK : E_POINTER);

    // A DOM need not know every detail: what it lacks stays empty.
    _bstr_t reason, url, source;
    long filePosition = 0, line = 0, linePosition = 0;
    error->get_reason(reason.GetAddress());
    error->get_url(url.GetAddress());
    error->get_filepos(&filePosition);
    error->get_line(&line);
    error->get_linepos(&linePosition);
    error->get_srcText(source.GetAddress());
    return Format(
        "Errorcode: 0x%lx\nDescription: %s\nURL: %s\nFile position: %ld\nLine: %ld Position: %ld\nSource: %s\n",
        dom::Code(error), FromBstr(reason).c_str(), FromBstr(url).c_str(), filePosition, line, linePosition,
        FromBstr(source).c_str());
}

} // namespace omvi
