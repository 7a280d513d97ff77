/*
 * Turns stored shape bytes into shapes and names, and evaluates a shape through a window that
 * stretches part of it over the whole segment. windowedCurve asks windowApplies first and falls
 * back to the plain unitCurve when the window does not count.
 */
#include "engine/UnitCurve.h"

#include <cmath>
#include <numbers>

namespace fwk::dsp
{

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
        // Exponential through 0.5..1 has a = 0.25 and span = 0.75; x = 0.5 reads the shape at
        // 0.75, so the result is (0.5625 - 0.25) / 0.75, about 0.417.
        const auto a = unitCurve (shape, from, bend);
        const auto span = unitCurve (shape, to, bend) - a;

        // Hold through a window that ends before 1 has span 0, which must not become a divisor.
        if (! (span > 0.0))
            return x;

        return clampUnit ((unitCurve (shape, x * (to - from) + from, bend) - a) / span);
    }

    return unitCurve (shape, x, bend);
}

} // namespace fwk::dsp
