#pragma once

namespace omvi::prepro
{

/// Below a gamma of 1, `Power` and `Shoulder` both become the inverse power curve.
enum class CurveFamily
{
    Power,
    Gaussian,
    Knee,
    Shoulder,
};

/// The shape of one section of the LUT: from x = 1 at its start to x = 0 at its end, the share of its output span.
struct TransferCurve
{
    CurveFamily family;
    double gamma;
    double beta; ///< the linear share
    double a;    ///< the weight of a further linear share that shrinks with gamma

    double Alpha() const { return beta + 0.2 * a / gamma; }

    /// 0 where the curve has no value, as for a gamma of 0.
    double operator()(double x) const;
};

} // namespace omvi::prepro
