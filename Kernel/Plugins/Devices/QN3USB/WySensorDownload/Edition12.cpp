#include "Edition.h"

namespace omvi
{

// The host is a reserved name: an installation enters its server in the settings file.
const Edition kEdition{.defaultHost = "update.omvi.invalid",
                       .keepsPartialFiles = false,
                       .language = GetUserDefaultLangID,
                       .messagesOwnedByActiveWindow = false};

} // namespace omvi
