#pragma once

namespace omvi::usb
{

/// Some versions of VANTIRO ask for a standard take where they mean a template take. True when such a version runs and
/// the selected window of its exam is still empty.
bool HostWaitsForTemplateTake();

} // namespace omvi::usb
