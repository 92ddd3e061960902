#pragma once

#include "Application.h"

#include "Common/Plugin/PluginObject.h"

namespace omvi::usb
{

/// The automation object of both programs.
class CUsbPluginObject : public PluginObject
{
public:
    explicit CUsbPluginObject(CUsbPluginApp& application);

private:
    std::string GetLastParameters() override { return m_application.GetLastParameters(); }
    void SetLastParameters(const std::string& request) override { m_application.SetLastParameters(request); }
    std::string MenuText(UINT id) override;
    std::string GetVersion() override;
    std::string GetReserved() override;
    Scode Run() override;

    CUsbPluginApp& m_application;
};

} // namespace omvi::usb
