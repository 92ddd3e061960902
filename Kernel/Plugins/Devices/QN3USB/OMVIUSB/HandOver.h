#pragma once

#include "Devices/Device.h"
#include "Request.h"
#include "Texts.h"

#include "WyImage.h"

namespace omvi::usb
{

/// Finishes the images of one run and gives them to whoever asked for the take: the exam, the constancy test, or a file
/// for an OEM caller. Failures throw `CBaseException`.
class ImageHandOver
{
public:
    ImageHandOver(const Settings& settings, const Request& request, MessageSink warn)
        : m_settings{settings}, m_request{request}, m_warn{std::move(warn)}
    {
    }

    /// Corrects the raw pixels in place.
    void TransferImage(CQN3USBDevice& device, SensorImage& raw);

    void TransferDemoImage();

    /// Tells the host that its exam has new images. It does so once in a run, and not before there is one: then
    /// it gives false.
    bool NotifyImages();

private:
    void Preprocess(CQN3USBDevice& device, SensorImage& raw, OwnedTake& take) const;
    void WarnOfQuality(const CWyImage& image) const;
    void Warn(UINT textId) const;
    void Label(CWyImage& image) const;
    void Deliver(CWyImage& image, const tagTAKE& take);
    bool PutIntoExam(const CWyImage& image);
    bool WriteOemFile(CWyImage& image) const;

    const Settings& m_settings;
    const Request& m_request;
    MessageSink m_warn;
    Dispatch m_lastWindow;
    bool m_imagesNotified = false;
};

} // namespace omvi::usb
