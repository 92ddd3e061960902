#pragma once

#include "Session/SessionBase.h"

namespace omvi::ctl
{

/// A short connection to a device's status port, which answers even while the control port is in use. A request leaves
/// its answer in the result document and returns 0, or returns an error code.
class CIOStatusPortSession final : public SessionBase
{
public:
    explicit CIOStatusPortSession(const Timeouts& timeouts = {});
    ~CIOStatusPortSession() override;

    /// It has succeeded when the status is Connected afterwards.
    void Open(const ConnectionRecord& target);
    void Close();

    int32_t GetDeviceState();
    int32_t GetNetworkInfo();
    int32_t GetNetworkInfoExtended();
    int32_t GetLastImageDetails();

private:
    std::optional<CQmNetData> SendServiceRequest(uint16_t function, uint16_t answerFunction);
    int32_t AskNetworkInfo(const std::string& name, uint16_t function, uint16_t answerFunction);

    void OnReceive(CQmNetData& raw) override { StatusPortReceive(raw); }
    void StatusPortReceive(const CQmNetData& raw);
    void StatusPortOnDeviceBreak(const CQmNetData& raw);
};

} // namespace omvi::ctl
