#include "LastError.h"

#include <windows.h>

namespace omvi
{

void LastError::Record(const HxlinkFailure& failure)
{
    code = failure.code;
    const std::string name = "SetLastError() " + failure.text;
    TraceBegin(name);
    TraceEnd(name);
}

void TraceBegin(const std::string& name)
{
    OutputDebugStringA((name + "  Begin =>>").c_str());
}

void TraceEnd(const std::string& name, std::optional<int> result)
{
    OutputDebugStringA((name + "  =>> End" + (result ? " returns " + std::to_string(*result) : "")).c_str());
}

} // namespace omvi
