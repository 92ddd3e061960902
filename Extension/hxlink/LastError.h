#pragma once

#include "HxlinkErrors.h"

#include <optional>
#include <string>

namespace omvi
{

/// Ends an export with FALSE and becomes the last error.
struct HxlinkFailure
{
    HxlinkErrorCode code;
    std::string text;
};

inline void Require(bool condition, HxlinkErrorCode code, std::string_view text)
{
    if (!condition)
        throw HxlinkFailure{code, std::string{text}};
}

/// The latest failure. Its text goes to the debugger only.
struct LastError
{
    HxlinkErrorCode code = HxlinkErrorCode::None;

    void Record(const HxlinkFailure& failure);
};

/// The two lines that the debugger gets about a call.
void TraceBegin(const std::string& name);
void TraceEnd(const std::string& name, std::optional<int> result = std::nullopt);

} // namespace omvi
