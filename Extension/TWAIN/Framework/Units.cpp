#include "Units.h"

#include <array>
#include <cmath>

namespace omvi
{

double UnitsPerInch(TW_UINT16 units)
{
    // Inches, centimetres, picas, points and twips.
    static constexpr std::array<double, 5> kUnitsPerInch{1, 2.54, 6, 72, 1440};
    return kUnitsPerInch.at(units);
}

double ConvertLength(double length, TW_UINT16 from, TW_UINT16 to, double dotsPerInch)
{
    const auto perInch = [=](TW_UINT16 units) { return units == TWUN_PIXELS ? dotsPerInch : UnitsPerInch(units); };
    return from == to ? length : length * perInch(to) / perInch(from);
}

double ConvertResolution(double resolution, TW_UINT16 from, TW_UINT16 to)
{
    if (to == TWUN_PIXELS)
        return 1;
    const double exact = resolution * UnitsPerInch(from) / UnitsPerInch(to);
    const double thousandths = std::floor(exact * 1000);
    return exact * 1000 - thousandths < 0.5 ? thousandths / 1000 : exact;
}

} // namespace omvi
