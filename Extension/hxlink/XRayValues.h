#pragma once

#include "Platform/Text.h"

namespace omvi
{

/// What the X-ray unit did for a take.
struct XRayValues
{
    static constexpr int kNone = -1;

    int exposureTime = kNone;
    int tubeVoltage = kNone;
    int tubeCurrent = kNone;

    /// From a take's XRayParam text, in which one separator stands between a key and its value.
    static XRayValues Parse(std::string_view text)
    {
        const auto valueOf = [text](std::string_view key, size_t separator) {
            const size_t start = text.find(key);
            if (start == text.npos)
                return kNone;
            return LeadingInt(text.substr(std::min(start + key.size() + separator, text.size())));
        };
        return {valueOf("TXRay,", 0), valueOf("kV", 1), valueOf("mA", 1)};
    }
};

} // namespace omvi
