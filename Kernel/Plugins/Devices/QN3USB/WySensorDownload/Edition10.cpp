#include "Edition.h"

namespace omvi
{

// The host is a reserved address (RFC 5737): an installation enters its server in the settings file.
const Edition kEdition{.defaultHost = "192.0.2.1",
                       .keepsPartialFiles = true,
                       .language = GetUserDefaultUILanguage,
                       .messagesOwnedByActiveWindow = true};

} // namespace omvi
