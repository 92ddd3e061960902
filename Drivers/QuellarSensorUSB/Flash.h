#pragma once

#include "Connection.h"
#include "InfoSections.h"

namespace omvi::quellar
{

/// Writes one of the sections into the sensor's flash memory, by way of the maker's flash-writer program. A build
/// without that program sends nothing.
bool FlashInfoSection(Connection& connection, const InfoSections& sections, size_t section);

} // namespace omvi::quellar
