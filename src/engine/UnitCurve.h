#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace fwk::dsp
{

/** The shape of one curve segment, stored as one byte in a point. Every shape U maps 0..1 onto
    0..1 with U(0) = 0 and U(1) = 1; the order is the order of the curve editor's shape menu.
*/
enum class UnitCurve : std::uint8_t
{
    linear = 0,
    exponential = 1,         ///< x^2
    logarithmic = 2,         ///< sqrt (x)
    sCurve = 3,              ///< half a sine period
    bend = 4,                ///< rational curve steered by the bend amount
    exponentialReversed = 5, ///< 1 - (1 - x)^2
    logarithmicReversed = 6, ///< 1 - sqrt (1 - x)
    hold = 7                 ///< 0 until the very end, then 1
};

constexpr int kUnitCurveCount = 8;

/** A stored shape byte as a shape: values of 8 and above (and below 0) read as Linear. */
UnitCurve unitCurveFrom (int raw) noexcept;

/** The shape's name as the shape menu shows it ("Linear", ..., "Hold"); ASCII. */
const char* unitCurveName (UnitCurve shape) noexcept;

/** The bend amount as the Bend shape uses it: not finite counts as 0, otherwise clamped to
    -0.95..0.95.
*/
inline double usableBend (double bend) noexcept
{
    if (! std::isfinite (bend))
        return 0.0;

    return bend < -0.95 ? -0.95 : (bend > 0.95 ? 0.95 : bend);
}

/** x clamped to 0..1; a value that is not a number becomes 0. Inline: every curve evaluation of
    the audio thread goes through it.
*/
inline double clampUnit (double x) noexcept
{
    if (! (x > 0.0)) // also catches NaN
        return 0.0;

    return x < 1.0 ? x : 1.0;
}

namespace detail
{
/** The Bend shape at x (0..1): x / ((1 - x) k + x) with k = (1 - b) / (1 + b), or x itself when the
    usable bend b is 0.
*/
inline double bendCurve (double x, double bend) noexcept
{
    const auto b = usableBend (bend);

    if (b == 0.0)
        return x;

    // k >= 0.05 / 1.95, so the denominator stays positive on 0..1.
    const auto k = (1.0 - b) / (1.0 + b);
    return x / ((1.0 - x) * k + x);
}
} // namespace detail

/** U (x) for the shape, with x clamped to 0..1 first. `bend` is used only by the Bend shape. Pure.
    Inline, as the step search evaluates it a few times for every step it finds.
*/
inline double unitCurve (UnitCurve shape, double x, double bend = 0.0) noexcept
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
        return detail::bendCurve (x, bend);
    case UnitCurve::exponentialReversed:
        return 1.0 - (1.0 - x) * (1.0 - x);
    case UnitCurve::logarithmicReversed:
        return 1.0 - std::sqrt (1.0 - x);
    case UnitCurve::hold:
        return x < 1.0 ? 0.0 : 1.0;
    }

    return x;
}

/** The exact inverse of U: the x at which the shape reaches y (y clamped to 0..1). Hold has no
    true inverse and gives 1 for any y above 0, else 0. Pure; inline as unitCurve is.
*/
inline double unitCurveInverse (UnitCurve shape, double y, double bend = 0.0) noexcept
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
        return detail::bendCurve (y, -usableBend (bend));
    case UnitCurve::exponentialReversed:
        return clampUnit (1.0 - std::sqrt (1.0 - y));
    case UnitCurve::logarithmicReversed:
        return 1.0 - (1.0 - y) * (1.0 - y);
    case UnitCurve::hold:
        return y > 0.0 ? 1.0 : 0.0;
    }

    return y;
}

/** Whether the window from..to applies to a shape: both finite, 0 <= from < to <= 1, not the whole
    range, and the shape is not Linear.
*/
bool windowApplies (UnitCurve shape, double from, double to) noexcept;

/** The shape's value at x (clamped to 0..1), through the window from..to when one applies: the
    part from..to of the shape stretched over the whole segment. A window over which the shape
    does not rise gives x. Pure; any thread.
*/
double windowedCurve (UnitCurve shape, double x, double bend, double from, double to) noexcept;

} // namespace fwk::dsp
