/*
 * Integrates a piecewise-quadratic rate over clip position to get map time, and inverts that
 * integral to get back from time to position. One set of functions works on a bare knot pointer
 * and count, and both map types forward to it after capping the count to their storage. The finish
 * step has to succeed before any look-up, because it fills the running `elapsed` sums that the
 * look-ups search and its checks keep those sums from decreasing. The look-ups write nothing but
 * the caller's hint.
 */
#include "engine/ClipTimeMap.h"

#include <algorithm>
#include <cmath>

namespace fwk::dsp
{

namespace
{
constexpr double kMaxRate = 1.0e12;

// Coefficients of the rate q (s) = r0 + b s + a s^2 through (0, r0), (0.5, r1), (1, r2).
struct Quadratic
{
    double r0, b, a;

    // Rates 1, 2, 1 give b = 4 and a = -4, so the rate at s = 0.5 is 1 + (4 - 2) * 0.5 = 2, the
    // middle rate.
    explicit Quadratic (const ClipTimeMap::Knot& k) noexcept
        : r0 (k.rateStart)
        , b (-3.0 * k.rateStart + 4.0 * k.rateMid - k.rateEnd)
        , a (2.0 * k.rateStart - 4.0 * k.rateMid + 2.0 * k.rateEnd)
    {
    }

    double rate (double s) const noexcept { return r0 + (b + a * s) * s; }
    // The exact area under the rate from 0 to s, in fractions of a piece; callers multiply by the
    // piece's width to get map time.
    double integral (double s) const noexcept { return (r0 + (b * 0.5 + a / 3.0 * s) * s) * s; }
};

bool rateIsUsable (double r) noexcept
{
    // A rate that is not a number fails both comparisons, so it is refused along with infinity.
    return r > 0.0 && r < kMaxRate;
}

// Largest k in [0, last) with value (k) <= key; value must not decrease over the knots.
template <typename Value> std::size_t findPiece (std::size_t last, double key, Value value) noexcept
{
    // Callers first return for keys at or past the last knot, which makes the invariant true at
    // the start. Of knots with equal values the last one wins: over 0, 0.5, 0.5, 1 the key 0.5
    // gives 2, the piece that has width.
    std::size_t lo = 0, hi = last; // invariant: value (lo) <= key, key < value (hi)

    while (hi - lo > 1)
    {
        const auto mid = lo + (hi - lo) / 2;

        if (value (mid) <= key)
            lo = mid;
        else
            hi = mid;
    }

    return lo;
}

// The map's work over knots wherever they are kept: a slot's own map or a voice's share of its
// copy's voice memory.
bool finishKnots (ClipTimeMap::Knot* knots, std::size_t count) noexcept
{
    if (count < 2 || knots[0].x != 0.0 || knots[count - 1].x != 1.0)
        return false;

    // Every check comes before the first write, so a refused map keeps its knots unchanged. The
    // last knot's rates are not tested because no piece starts there.
    for (std::size_t k = 0; k + 1 < count; ++k)
    {
        const auto& knot = knots[k];

        // Written as "not at or after" so that a position that is not a number is refused too.
        if (! (knots[k + 1].x >= knot.x))
            return false;

        if (! rateIsUsable (knot.rateStart) || ! rateIsUsable (knot.rateMid) || ! rateIsUsable (knot.rateEnd))
            return false;
    }

    knots[0].elapsed = 0.0;

    for (std::size_t k = 0; k + 1 < count; ++k)
    {
        auto& knot = knots[k];
        Quadratic q (knot);

        // Only a curve that opens upwards can be lowest inside the piece; otherwise its minimum is
        // at an end, already known to be positive.
        if (q.a > 0.0)
        {
            // Positive samples do not guarantee a positive curve: rates 1, 0.1, 4 give b = -6.6
            // and a = 9.6, which falls to about -0.13 at s = 0.34. The middle then becomes 2.5 and
            // the rate a straight line.
            const auto lowest = -q.b / (2.0 * q.a);

            // A rate that dips to (nearly) nothing would make time stand still inside the piece.
            if (lowest > 0.0 && lowest < 1.0 && q.rate (lowest) <= std::min (knot.rateStart, knot.rateEnd) * 1.0e-6)
            {
                knot.rateMid = (knot.rateStart + knot.rateEnd) * 0.5;
                q = Quadratic (knot);
            }
        }

        const auto width = knots[k + 1].x - knot.x;
        // Equals integral (1) times the width, so times meet at the knots. It must use the
        // corrected q, since look-ups rebuild theirs from the stored rateMid.
        knots[k + 1].elapsed = knot.elapsed + (q.r0 + q.b / 2.0 + q.a / 3.0) * width;
    }

    return true;
}

double totalTimeOf (const ClipTimeMap::Knot* knots, std::size_t n) noexcept
{
    return n >= 2 ? knots[n - 1].elapsed : 0.0;
}

double timeAtOf (const ClipTimeMap::Knot* knots, std::size_t n, double position) noexcept
{
    if (n < 2 || ! (position > 0.0))
        return 0.0;

    const auto last = n - 1;

    if (position >= knots[last].x)
        return knots[last].elapsed;

    const auto k = findPiece (last, position, [knots] (std::size_t i) { return knots[i].x; });
    const auto& knot = knots[k];
    const auto width = knots[k + 1].x - knot.x;

    if (! (width > 0.0))
        return knot.elapsed;

    const auto s = std::clamp ((position - knot.x) / width, 0.0, 1.0);
    return knot.elapsed + width * Quadratic (knot).integral (s);
}

double positionAtOf (const ClipTimeMap::Knot* knots, std::size_t n, double time, ClipTimeMap::Hint& hint) noexcept
{
    if (n < 2 || ! (time > 0.0))
        return 0.0;

    const auto last = n - 1;

    if (time >= knots[last].elapsed)
        return knots[last].x;

    // A hint left over from a map with more pieces could index past the end, so it falls back to
    // piece 0.
    auto k = hint.piece < last ? hint.piece : std::size_t { 0 };
    // The half-open test selects the same piece as the search would, so a stale hint costs only
    // time.
    const auto hintUsed = knots[k].elapsed <= time && time < knots[k + 1].elapsed;

    if (! hintUsed)
        k = findPiece (last, time, [knots] (std::size_t i) { return knots[i].elapsed; });

    const auto& knot = knots[k];
    const auto width = knots[k + 1].x - knot.x;

    if (! (width > 0.0))
        return knot.x;

    const Quadratic q (knot);
    const auto target = (time - knot.elapsed) / width;

    // Without a hinted fraction, start as if the rate were constant: a target of 0.5 in a piece
    // whose integral is 2 starts at s = 0.25.
    auto s = (hintUsed && hint.fraction >= 0.0) ? hint.fraction : target / q.integral (1.0);
    s = std::isfinite (s) ? std::clamp (s, 0.0, 1.0) : 0.0;

    // Newton's method kept inside a shrinking bracket; F is increasing because the rate is positive.
    double lo = 0.0, hi = 1.0;

    for (int step = 0; step < 16; ++step)
    {
        const auto e = q.integral (s) - target;

        if (e == 0.0)
            break;

        if (e > 0.0)
            hi = s;
        else
            lo = s;

        auto next = s - e / q.rate (s);

        // A step that leaves the bracket or is not a number is replaced by the midpoint, so the
        // bracket keeps shrinking.
        if (! (next >= lo && next <= hi))
            next = (lo + hi) * 0.5;

        const auto moved = std::abs (next - s);
        s = next;

        if (moved < 1.0e-15)
            break;
    }

    hint.piece = k;
    hint.fraction = s;
    return knot.x + width * s;
}
} // namespace

//==============================================================================
bool ClipTimeMap::finish() noexcept
{
    // The cut count is stored, so an overlong map passes only if the last knot kept is itself at
    // exactly 1.
    count = std::min (count, kMaxKnots);
    return finishKnots (knots.data(), count);
}

double ClipTimeMap::totalTime() const noexcept
{
    return totalTimeOf (knots.data(), std::min (count, kMaxKnots));
}

double ClipTimeMap::timeAt (double position) const noexcept
{
    return timeAtOf (knots.data(), std::min (count, kMaxKnots), position);
}

double ClipTimeMap::positionAt (double time, Hint& hint) const noexcept
{
    return positionAtOf (knots.data(), std::min (count, kMaxKnots), time, hint);
}

//==============================================================================
void LentTimeMap::copyFrom (const ClipTimeMap& map) noexcept
{
    // `elapsed` travels with each knot, so a copy of a finished map needs no finish of its own.
    count = std::min ({ map.count, ClipTimeMap::kMaxKnots, knots.size() });
    std::copy_n (map.knots.begin(), count, knots.begin());
}

bool LentTimeMap::finish() noexcept
{
    count = std::min (count, knots.size());
    return finishKnots (knots.begin(), count);
}

double LentTimeMap::totalTime() const noexcept
{
    return totalTimeOf (knots.begin(), std::min (count, knots.size()));
}

double LentTimeMap::timeAt (double position) const noexcept
{
    return timeAtOf (knots.begin(), std::min (count, knots.size()), position);
}

double LentTimeMap::positionAt (double time, ClipTimeMap::Hint& hint) const noexcept
{
    return positionAtOf (knots.begin(), std::min (count, knots.size()), time, hint);
}

} // namespace fwk::dsp
