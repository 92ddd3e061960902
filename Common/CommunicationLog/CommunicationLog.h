#pragma once

#include <string>

namespace omvi
{

class CDOMDocument2;

/// Appends a `LOG` entry with the time, `label` and a copy of the document to the XML log in `file`. `errorLevel`
/// ("Information", "Warning", "Error") is left out when empty. Never fails: a damaged log is left as it is. Writers in
/// other processes wait for their turn.
void AppendCommunicationLog(const std::string& file, const std::string& label, CDOMDocument2& document,
                            const std::string& errorLevel = {});

} // namespace omvi
