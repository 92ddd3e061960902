#pragma once

#include "Common/Plugin/PluginObject.h"

namespace omvi
{

class CWyQN3EApp;

/// The plug-in's automation object.
class CQN3_Ethernet : public PluginObject
{
public:
    explicit CQN3_Ethernet(CWyQN3EApp& application);
    ~CQN3_Ethernet() override;

private:
    std::string GetLastParameters() override;
    void SetLastParameters(const std::string& request) override;
    std::string MenuText(UINT id) override;
    std::string GetVersion() override;
    std::string GetReserved() override;
    Scode Run() override;

    CWyQN3EApp& m_application;
};

} // namespace omvi
