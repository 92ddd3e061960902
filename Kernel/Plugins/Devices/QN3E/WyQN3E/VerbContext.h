#pragma once

#include "LastParams.h"
#include "Registry/DeviceManager.h"
#include "Settings.h"

#include "Common/Plugin/HostWindow.h"

namespace omvi
{

/// Besides S_OK and the failures, the result of a verb or of one of its steps: cancelled, or not done.
inline constexpr HRESULT kCancelled = S_FALSE;

/// What a running verb works with.
struct VerbContext
{
    /// The parent of the verb's dialogs: over VANTIRO's window where the settings allow it.
    OwnerDialog MakeOwner() const
    {
        return OwnerDialog{UseParentWindow(settings.ini) ? request.GetHostWindow() : nullptr};
    }
    /// The same, whatever the settings say.
    OwnerDialog MakeForcedOwner() const { return OwnerDialog{request.GetHostWindow()}; }

    const Settings& settings;
    CDeviceManager& devices;
    /// A copy: VANTIRO's calls go on arriving while a dialog is open, and must not change a take under way.
    CLastParams request;
    /// Becomes true when VANTIRO lets go of the plug-in. Every dialog then counts as cancelled.
    const bool& hostReleased;
};

} // namespace omvi
