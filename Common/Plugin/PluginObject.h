#pragma once

#include "Platform/ClassFactory.h"
#include "Platform/DispatchServer.h"

#include <string>

namespace omvi
{

/// The automation object through which VANTIRO drives an acquisition plug-in: it reads the menu properties, puts a
/// request into `LastParameters`, calls `Run` and reads the result from `LastParameters`. It keeps its program alive.
class PluginObject : public DispatchServer
{
protected:
    explicit PluginObject(const IID& dispinterface) : DispatchServer{dispinterface} {}

    virtual std::string GetLastParameters() = 0;
    virtual void SetLastParameters(const std::string& request) = 0;
    /// One of the texts of PluginTextIds.h.
    virtual std::string MenuText(UINT id) = 0;
    virtual std::string GetVersion() = 0;
    /// The `PLUGIN_INFO` document.
    virtual std::string GetReserved() = 0;
    virtual Scode Run() = 0;

private:
    std::span<const DispatchMember> Members() const final;

    template <UINT id>
    std::string GetMenuText()
    {
        return MenuText(id);
    }
    std::string GetCategory() const { return "ImageCreation/Program/X-ray"; }
    std::string GetBitmapResourceSmall() const;
    std::string GetBitmapResourceLarge() const;
    std::string GetKey() const { return {}; }

    ServerLock m_lock;
};

} // namespace omvi
