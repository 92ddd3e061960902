#pragma once

#include "Platform/GlobalBlock.h"
#include "Platform/Library.h"
#include "Platform/Twain.h"

namespace omvi
{

/// The TWAIN source manager, open for as long as this lives. Failures throw `ImagingFailure`.
class TwainSession
{
public:
    explicit TwainSession(HWND owner);
    TwainSession(const TwainSession&) = delete;
    ~TwainSession();

    bool HasSource();

    /// Shows the source manager's dialog, which sets the default source. False if the user cancels it.
    bool SelectSource();

    /// One packed DIB from the default source, which shows its own dialog.
    GlobalBlock Acquire();

private:
    /// A null `source` addresses the source manager.
    TW_UINT16 Call(TW_IDENTITY* source, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data);
    bool Control(TW_IDENTITY* source, TW_UINT16 type, TW_UINT16 message, void* data);

    void AwaitTransfer(TW_IDENTITY& source);
    GlobalBlock Transfer(TW_IDENTITY& source);

    Library m_library;
    DSMENTRYPROC m_entry = nullptr;
    WindowHandle m_ownWindow; ///< a source needs a window to post to, also when the caller has none
    HWND m_parent;
    TW_IDENTITY m_application;
};

} // namespace omvi
