#pragma once

#include "Framework/TwainDevice.h"
#include "SourceLibraries.h"
#include "SourceModel.h"

namespace omvi
{

/// Takes one X-ray image each time the source is enabled, through the bridge to VANTIRO's acquisition modules.
class CKorvelDevice : public CTwainDevice
{
public:
    CKorvelDevice(CTwainDSApp& application, const SourceModel& model) : CTwainDevice{application}, m_model{model} {}

    bool Open() override;
    bool StartAcquire(HWND parent) override;
    bool Acquire() override;
    int GetPendingCount() const override { return m_pending; }
    TW_SETUPMEMXFER GetMemXferSizes() const override;

private:
    void EndTransfer() override;
    void ResetPending() override { m_pending = 0; }

    std::optional<DibPair> TakeImage(const SYSTEMTIME& now);
    void KeepCopy(const DibPair& image, const SYSTEMTIME& now);
    bool PostProcess(const DibPair& image);
    std::optional<CDibImage> Pack(DibPair image) const;
    void Deliver(CDibImage image, const SYSTEMTIME& now);
    HxlinkErrorCode BridgeError() const;
    void ShowError(HxlinkErrorCode code) const;

    SourceModel m_model;
    SourceLibraries m_libraries;
    HWND m_parentWindow = nullptr;
    /// Images that are taken and not yet finished.
    int m_pending = 0;
};

} // namespace omvi
