#pragma once

#include "Verb.h"

namespace omvi::usb
{

/// Tells whoever asked for the take that it is over. They release the program then; where nobody will, it quits.
void ClosePlugin(Verb mode);

} // namespace omvi::usb
