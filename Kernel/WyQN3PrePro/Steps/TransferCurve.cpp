#include "TransferCurve.h"

#include "Arithmetic.h"

#include <cmath>

namespace omvi::prepro
{
namespace
{

double Base(CurveFamily family, double gamma, double x)
{
    switch (family)
    {
    case CurveFamily::Gaussian:
        return std::exp(-Square((1 - x) * gamma));
    case CurveFamily::Knee:
        return x <= 1 - 2 / gamma ? 0 : Square(1 - (1 - x) / (2 / gamma));
    case CurveFamily::Shoulder:
        return 1 - std::pow(1 - std::pow(x, gamma), 0.05 * gamma + 1);
    default:
        return std::pow(x, gamma);
    }
}

} // namespace

double TransferCurve::operator()(double x) const
{
    const double alpha = Alpha();
    const auto mixed = [=](double base, double linear) { return base * (1 - alpha) + linear * alpha; };
    const bool inverse = gamma < 1 && (family == CurveFamily::Power || family == CurveFamily::Shoulder);
    const double value = inverse ? 1 - mixed(std::pow(1 - x, 1 / gamma), 1 - x) : mixed(Base(family, gamma, x), x);
    return std::isnan(value) ? 0 : value;
}

} // namespace omvi::prepro
