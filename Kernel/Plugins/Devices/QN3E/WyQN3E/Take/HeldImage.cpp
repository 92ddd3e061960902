#include "Take/HeldImage.h"

#include "DateTime.h"

#include "Common/Plugin/TakeType.h"
#include "Common/Plugin/ToothDisplay.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

constexpr int kQuadrants = 4;
constexpr int kTeethPerQuadrant = 8;

/// Unlike `EqualsIgnoreCase` it knows umlauts.
bool IsSameName(const std::string& a, const std::string& b)
{
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

} // namespace

std::string RegionOfHeldTooth(const std::string& toothNumber, const std::string& vantiroFolder)
{
    if (toothNumber == "0")
        return kNoRegion;
    for (int quadrant = 1; quadrant <= kQuadrants; ++quadrant)
        for (int tooth = 1; tooth <= kTeethPerQuadrant; ++tooth)
        {
            const std::string region = Format("%d%d", quadrant, tooth);
            if (Trim(GetTakeTypeDisplay(vantiroFolder, region, kIntraoralKind)) == toothNumber)
                return region;
        }
    return toothNumber;
}

bool IsAnotherPatient(const CPatientData& held, const CPatientData& current)
{
    if (held.lastName.empty() && held.firstName.empty() && held.dateOfBirth.days == 0)
        return false;
    return !IsSameName(held.lastName, current.lastName) || !IsSameName(held.firstName, current.firstName) ||
           held.dateOfBirth.days != current.dateOfBirth.days;
}

std::string Describe(const CPatientData& patient)
{
    return patient.lastName + ", " + patient.firstName + ", *" + LocaleDateText(patient.dateOfBirth);
}

} // namespace omvi
