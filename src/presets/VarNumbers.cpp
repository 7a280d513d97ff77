/*
 * Converts saved values to int and bool without an overflowing cast. Wide integers, doubles and
 * the digits of a text all pass through saturated, which brings them into range before the cast;
 * types that are neither number, bool nor text give 0 or false.
 */
#include "presets/VarNumbers.h"

#include <cmath>
#include <limits>

namespace vlm::presets
{
namespace
{
// Both int limits are exact in a double, so a value clamped to them fits the cast.
constexpr double kLowest = (double) std::numeric_limits<int>::min();
constexpr double kHighest = (double) std::numeric_limits<int>::max();

int saturated (double v) noexcept
{
    // NaN must leave here: it fails every comparison, so the clamp would hand it on to the cast.
    if (std::isnan (v))
        return 0;
    return (int) std::trunc (juce::jlimit (kLowest, kHighest, v));
}

/** Leading white space, an optional minus sign, then digits, like the framework's reader. */
int parsedInt (const juce::String& text) noexcept
{
    auto s = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *s == '-';
    if (negative)
        ++s;

    double v = 0.0;
    // The cap keeps long digit runs finite yet beyond the int range: "99999999999" stops at 1.0e10
    // and saturates to 2147483647. A plus sign is no digit, so "+5" gives 0.
    for (auto c = *s; c >= '0' && c <= '9'; c = *++s)
        v = std::min (v * 10.0 + (double) (c - '0'), 1.0e10);
    return saturated (negative ? -v : v);
}
} // namespace

int intOf (const juce::var& value) noexcept
{
    if (value.isInt() || value.isBool())
        return (int) value;
    if (value.isInt64())
        return saturated ((double) (juce::int64) value);
    if (value.isDouble())
        return saturated ((double) value);
    if (value.isString())
        return parsedInt (value.toString());
    return 0;
}

bool boolOf (const juce::var& value) noexcept
{
    if (value.isString())
    {
        const auto text = value.toString().trim();
        return parsedInt (text) != 0 || text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes");
    }
    // Compared without truncating, so the double 0.5 is true although intOf gives 0 for it; the
    // text "0.5" is false, since parsedInt stops at the point.
    if (value.isDouble())
        return (double) value != 0.0;
    if (value.isInt() || value.isInt64() || value.isBool())
        return (bool) value;
    return false;
}

} // namespace vlm::presets
