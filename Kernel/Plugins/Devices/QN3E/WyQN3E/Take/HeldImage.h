#pragma once

// How an image that the device still holds is matched with the take that fetches it.

#include "LastParams.h"

namespace omvi
{

/// The device knows a tooth by the number that was displayed, which may be a Universal one, and no tooth as "0".
std::string RegionOfHeldTooth(const std::string& toothNumber, const std::string& vantiroFolder);

/// False also for an image without patient data.
bool IsAnotherPatient(const CPatientData& held, const CPatientData& current);

/// "Last, First, *date of birth"
std::string Describe(const CPatientData& patient);

} // namespace omvi
