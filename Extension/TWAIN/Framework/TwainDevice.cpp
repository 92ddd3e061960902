#include "TwainDevice.h"

#include "TwainDSApp.h"

#include <utility>

namespace omvi
{
namespace
{

/// The application's buffer for a strip, which is empty where it cannot be used.
class StripBuffer
{
public:
    explicit StripBuffer(const TW_MEMORY& memory) : m_locked{memory.Flags & TWMF_HANDLE ? memory.TheMem : nullptr}
    {
        if (memory.Flags & TWMF_HANDLE)
            bytes = m_locked.first(std::min<size_t>(memory.Length, m_locked.size()));
        else if (memory.TheMem)
            bytes = {static_cast<std::byte*>(memory.TheMem), memory.Length};
    }

    std::span<std::byte> bytes;

private:
    LockedBlock<> m_locked;
};

} // namespace

bool CTwainDevice::CheckOnlineForEnable(bool noUserInterface)
{
    const bool indicators = m_application.GetCapabilitySet().GetCurrentNumber(CAP_INDICATORS) != 0;
    m_application.Progress().AllowShowing(!noUserInterface || indicators);
    return CheckOnline();
}

bool CTwainDevice::CheckOnline() const
{
    if (IsOnline())
        return true;
    MessageBoxA(nullptr, "Device is off-line or not responding.", m_application.ProductName().c_str(),
                MB_ICONINFORMATION);
    return false;
}

Outcome CTwainDevice::NativeTransfer(TW_HANDLE& dib)
{
    std::optional<CDibImage> image = std::exchange(m_waitingImage, std::nullopt);
    dib = image ? std::move(*image).Detach() : nullptr;
    return dib ? kTransferDone : Fail(TWCC_OPERATIONERROR);
}

Outcome CTwainDevice::FileTransfer(const std::string& path)
{
    if (!m_waitingImage || !m_waitingImage->SaveBMP(path))
        return Fail(TWCC_OPERATIONERROR);
    m_waitingImage.reset();
    return kTransferDone;
}

Outcome CTwainDevice::FillMemoryStrip(TW_IMAGEMEMXFER& transfer, bool fromStart)
{
    if (fromStart)
        m_strip.Setup(m_description);
    const StripBuffer buffer{transfer.Memory};
    if (!m_strip.Begin(transfer, buffer.bytes))
        return Fail(TWCC_BADVALUE);

    if (m_strip.IsFirst())
        m_transferImage = std::exchange(m_waitingImage, std::nullopt);
    if (!m_transferImage)
        return Fail(TWCC_OPERATIONERROR);
    m_strip.Fill(transfer, buffer.bytes, *m_transferImage);
    return m_strip.IsDone() ? kTransferDone : kSuccess;
}

void CTwainDevice::FinishTransfer()
{
    m_waitingImage.reset();
    m_transferImage.reset();
    EndTransfer();
}

void CTwainDevice::DiscardTransfers()
{
    FinishTransfer();
    if (GetPendingCount() != 0)
        ResetPending();
}

void CTwainDevice::OfferImage(CDibImage image)
{
    m_description = ImageDescription::FromImage(image);
    m_waitingImage = std::move(image);
    m_strip.Setup(m_description);
    m_application.NotifyXferReady();
}

} // namespace omvi
