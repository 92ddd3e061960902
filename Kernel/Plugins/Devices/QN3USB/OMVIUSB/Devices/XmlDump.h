#pragma once

#include "WyXml.h"

namespace omvi::usb
{

/// A sensor's document for the log: "(name)=value" for each child of the root, each on a new line.
inline std::string DumpXml(const CDOMDocument2& document)
{
    std::string dump;
    for (const XmlNode& child : NodesOf(document.selectNodes("/*/*")))
    {
        std::string value;
        document.GetNodeValueString(child, value);
        dump += "\n(" + document.GetNodeName(child) + ")=" + value;
    }
    return dump;
}

} // namespace omvi::usb
