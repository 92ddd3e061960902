#pragma once

#include "Common/Host/HostNames.h"
#include "Platform/Dispatch.h"

namespace omvi
{

/// VANTIRO's options store. An option has a plain name, or INI file name, section and key joined by slashes.
class COptionsManagerDriver : public Dispatch
{
public:
    using Dispatch::Dispatch;

    /// Throws `ComError` when there is no store.
    static COptionsManagerDriver Create()
    {
        return COptionsManagerDriver{Dispatch::Create(kOptionsManagerProgId).Object()};
    }

    /// Empty when there is no store.
    static COptionsManagerDriver TryCreate()
    try
    {
        return Create();
    }
    catch (const ComError&)
    {
        return {};
    }

    std::string GetText(const std::string& name, const std::string& fallback = {}) const
    {
        return Call<std::string>(1, name, fallback);
    }

    long GetNumber(const std::string& name, long fallback) const { return Call<long>(2, name, fallback); }

    /// The plug-ins' configuration folder, with a closing backslash.
    std::string GetComponentFolder(const char* id = kComponentId, const char* name = kComponentName) const
    {
        return Get<std::string>(3, id, name);
    }

    SCODE SetText(const std::string& name, const std::string& value) const { return Call<SCODE>(4, name, value); }
    SCODE SetNumber(const std::string& name, long value) const { return Call<SCODE>(5, name, value); }
};

} // namespace omvi
