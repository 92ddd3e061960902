#pragma once

#include "MemXferStrip.h"
#include "Outcome.h"

namespace omvi
{

class CTwainDSApp;

/// Where a source's images come from. A device acquires them; this class holds each until it is transferred.
class CTwainDevice
{
public:
    explicit CTwainDevice(CTwainDSApp& application) : m_application{application} {}
    CTwainDevice(const CTwainDevice&) = delete;
    virtual ~CTwainDevice() = default;

    virtual bool Open() = 0;
    virtual bool IsOnline() const { return true; }
    /// Tells the user when the device is off-line.
    bool CheckOnline() const;
    /// The same, and settles whether the progress indicator may show itself.
    bool CheckOnlineForEnable(bool noUserInterface);

    /// Both give whether an image is ready. The first is for the first image after MSG_ENABLEDS.
    virtual bool StartAcquire(HWND parent) = 0;
    virtual bool Acquire() = 0;
    virtual int GetPendingCount() const = 0;

    const ImageDescription& GetImageDescription() const { return m_description; }
    virtual TW_SETUPMEMXFER GetMemXferSizes() const = 0;

    /// A transfer that fails keeps the image for another try, of whatever kind.
    Outcome NativeTransfer(TW_HANDLE& dib);
    Outcome FileTransfer(const std::string& path);
    Outcome FillMemoryStrip(TW_IMAGEMEMXFER& transfer, bool fromStart);

    /// Drops the current image.
    void FinishTransfer();
    /// Drops all that are pending.
    void DiscardTransfers();

protected:
    CTwainDSApp& Application() const { return m_application; }

    /// Tells the application that this image is ready.
    void OfferImage(CDibImage image);

private:
    virtual void EndTransfer() = 0;
    virtual void ResetPending() = 0;

    CTwainDSApp& m_application;
    ImageDescription m_description;
    /// Until a transfer has taken it.
    std::optional<CDibImage> m_waitingImage;
    /// From the first strip of a memory transfer on.
    std::optional<CDibImage> m_transferImage;
    CMemXferStrip m_strip;
};

} // namespace omvi
