#include "engine/UnitCurve.h"

#include <cmath>
#include <numbers>

namespace fwk::dsp
{

namespace
{
// k of the Bend shape, or a negative number when the bend leaves the shape linear.
double bendFactor (double bend) noexcept
{
    const auto b = usableBend (bend);

    if (b == 0.0)
        return -1.0;

    return (1.0 - b) / (1.0 + b);
}

double bendCurve (double x, double bend) noexcept
{
    const auto k = bendFactor (bend);

    if (k < 0.0)
        return x;

    // k >= 0.05 / 1.95, so the denominator stays positive on 0..1.
    return x / ((1.0 - x) * k + x);
}
} // namespace

UnitCurve unitCurveFrom (int raw) noexcept
{
    return (raw >= 0 && raw < kUnitCurveCount) ? static_cast<UnitCurve> (raw) : UnitCurve::linear;
}

const char* unitCurveName (UnitCurve shape) noexcept
{
    switch (shape)
    {
    case UnitCurve::linear:
        return "Linear";
    case UnitCurve::exponential:
        return "Exponential";
    case UnitCurve::logarithmic:
        return "Logarithmic";
    case UnitCurve::sCurve:
        return "S-Curve";
    case UnitCurve::bend:
        return "Bend";
    case UnitCurve::exponentialReversed:
        return "Exponential, reversed";
    case UnitCurve::logarithmicReversed:
        return "Logarithmic, reversed";
    case UnitCurve::hold:
        return "Hold";
    }

    return "Linear";
}

double usableBend (double bend) noexcept
{
    if (! std::isfinite (bend))
        return 0.0;

    return bend < -0.95 ? -0.95 : (bend > 0.95 ? 0.95 : bend);
}

double unitCurve (UnitCurve shape, double x, double bend) noexcept
{
    x = clampUnit (x);

    switch (shape)
    {
    case UnitCurve::linear:
        return x;
    case UnitCurve::exponential:
        return x * x;
    case UnitCurve::logarithmic:
        return std::sqrt (x);
    case UnitCurve::sCurve:
        return (std::sin ((x - 0.5) * std::numbers::pi) + 1.0) * 0.5;
    case UnitCurve::bend:
        return bendCurve (x, bend);
    case UnitCurve::exponentialReversed:
        return 1.0 - (1.0 - x) * (1.0 - x);
    case UnitCurve::logarithmicReversed:
        return 1.0 - std::sqrt (1.0 - x);
    case UnitCurve::hold:
        return x < 1.0 ? 0.0 : 1.0;
    }

    return x;
}

double unitCurveInverse (UnitCurve shape, double y, double bend) noexcept
{
    y = clampUnit (y);

    switch (shape)
    {
    case UnitCurve::linear:
        return y;
    case UnitCurve::exponential:
        return std::sqrt (y);
    case UnitCurve::logarithmic:
        return y * y;
    case UnitCurve::sCurve:
        return clampUnit (std::asin (2.0 * y - 1.0) / std::numbers::pi + 0.5);
    case UnitCurve::bend:
        return bendCurve (y, -usableBend (bend));
    case UnitCurve::exponentialReversed:
        return clampUnit (1.0 - std::sqrt (1.0 - y));
    case UnitCurve::logarithmicReversed:
        return 1.0 - (1.0 - y) * (1.0 - y);
    case UnitCurve::hold:
        return y > 0.0 ? 1.0 : 0.0;
    }

    return y;
}

bool windowApplies (UnitCurve shape, double from, double to) noexcept
{
    return shape != UnitCurve::linear && std::isfinite (from) && std::isfinite (to) && from >= 0.0 && from < to &&
           to <= 1.0 && (from > 0.0 || to < 1.0);
}

double windowedCurve (UnitCurve shape, double x, double bend, double from, double to) noexcept
{
    x = clampUnit (x);

    if (shape == UnitCurve::linear || static_cast<int> (shape) >= kUnitCurveCount)
        return x;

    if (windowApplies (shape, from, to))
    {
        const auto a = unitCurve (shape, from, bend);
        const auto span = unitCurve (shape, to, bend) - a;

        if (! (span > 0.0))
            return x;

        return clampUnit ((unitCurve (shape, x * (to - from) + from, bend) - a) / span);
    }

    return unitCurve (shape, x, bend);
}

} // namespace fwk::dsp
