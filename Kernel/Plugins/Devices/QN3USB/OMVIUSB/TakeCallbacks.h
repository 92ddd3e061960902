#pragma once

#include "Texts.h"

namespace omvi::usb
{

/// All that the take loop shows or asks of its dialog. As it stands it does nothing, which is right once the dialog has
/// closed.
class TakeCallbacks
{
public:
    virtual ~TakeCallbacks() = default;

    /// Gives the user's answer; 0 when nothing was shown.
    virtual int CbkError(const Message&) { return 0; }
    virtual void CbkStatusText(const std::string&) {}
    virtual void CbkDeviceAdded() {}
    virtual void CbkDeviceRemoved() {}
    /// Whether every sensor waits for the exposure.
    virtual void CbkReady(bool) {}
    virtual void CbkImageComing() {}
    /// The last image has been read.
    virtual void CbkHide() {}
    /// The last image has been handed over. True when the dialog has closed.
    virtual bool CbkExit() { return false; }
    virtual void CbkTakeTimeout() {}
};

} // namespace omvi::usb
