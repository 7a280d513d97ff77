/*
 * Moves, snaps and thins out the selected points of a clip. Each edit masks the selection to the
 * clip's points and works against an untouched state: the given source, the positions before
 * snapping, or the curve on entry. A point that moves in time stops at the nearest one that does
 * not move with it, which Bounds looks up. Snapping and thinning take an empty selection to mean
 * every interior point.
 */
#include "curve_editor/Edits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vlm::edits
{
namespace
{
constexpr double kInfinity = std::numeric_limits<double>::infinity();

/** For every point i of an n-point clip, the nearest point below it that `inside` does not hold,
    searching down to index 1 (index 0 when it holds them all), and the nearest above, searching
    up to the second-last index (the last point when it holds them all). One pass each way. */
struct Bounds
{
    // With five points and 2 and 3 held, both get 1 below and 4 above, so the pair is limited as
    // one block.
    std::array<std::uint16_t, DrawnClip::kMaxPoints> below {}, above {};

    template <typename Holds> Bounds (std::size_t n, Holds inside) noexcept
    {
        std::size_t free = 0;
        for (std::size_t i = 1; i < n; ++i)
        {
            below[i] = (std::uint16_t) free;
            if (! inside (i))
                free = i;
        }

        free = n - 1;
        for (std::size_t i = n - 1; i-- > 0;)
        {
            above[i] = (std::uint16_t) free;
            if (i >= 1 && i <= n - 2 && ! inside (i))
                free = i;
        }
    }
};

/** x rounded to the nearest multiple of step, halves away from zero; x itself when the
    multiple cannot be represented. */
double nearestMultiple (double x, double step) noexcept
{
    const auto steps = x / step;
    return std::isfinite (steps) ? std::round (steps) * step : x;
}
} // namespace

// One offset serves all chosen points, limited by whichever of them has the least room. A refused
// move leaves out as a plain copy of source.
Selection moveSelection (DrawnClip& out, const DrawnClip& source, const Points& selection, double dx, double dy,
                         int focus) noexcept
{
    out = source;
    const auto chosen = detail::within (source, selection);
    Selection result { chosen, focus, false };

    if (! isWellFormed (source) || ! std::isfinite (dx) || ! std::isfinite (dy) || chosen.none())
        return result;

    const auto n = source.size();
    const auto& p = source.points;
    auto lowDy = kInfinity, highDy = kInfinity;
    auto lowDx = -kInfinity, highDx = kInfinity;
    const Bounds bounds (n, [&] (std::size_t j) { return chosen[j]; });

    for (std::size_t i = 0; i < n; ++i)
    {
        if (! chosen[i])
            continue;

        lowDy = std::min (lowDy, (double) p[i].value);
        highDy = std::min (highDy, (double) kTopValue - p[i].value);

        // The clip must keep points at exactly 0 and 1, so one chosen end stops the whole
        // selection from moving in time; values may still change.
        if (i == 0 || i == n - 1)
        {
            result.endsHeld = true;
            continue;
        }

        // With chosen points at 0.4 and 0.5 between fixed ones at 0.3 and 0.7, dx may run from
        // -0.1 to 0.2.
        lowDx = std::max (lowDx, (double) p[bounds.below[i]].x - p[i].x);
        highDx = std::min (highDx, (double) p[bounds.above[i]].x - p[i].x);
    }

    // A zero move is always allowed.
    dy = std::clamp (dy, std::min (-lowDy, 0.0), std::max (highDy, 0.0));
    // Widening both limits to include zero also keeps the lower one from exceeding the upper one,
    // which std::clamp requires.
    dx = result.endsHeld ? 0.0 : std::clamp (dx, std::min (lowDx, 0.0), std::max (highDx, 0.0));

    for (std::size_t i = 0; i < n; ++i)
    {
        if (! chosen[i])
            continue;

        auto& point = out.points[i];
        point.x = (float) std::clamp (point.x + dx, 0.0, 1.0);
        point.value = (float) std::clamp (point.value + dy, 0.0, (double) kTopValue);
    }

    return result;
}

// The result adds snapped points and dropped points, so one that is snapped and then dropped
// counts twice.
int quantize (DrawnClip& clip, const Points& selection, double step) noexcept
{
    if (! std::isfinite (step) || ! (step > 0.0) || ! isWellFormed (clip) || clip.size() < 3)
        return 0;

    const auto n = clip.size();
    auto chosen = detail::within (clip, selection);
    const auto everything = chosen.none();
    Points candidate;

    for (std::size_t i = 1; i + 1 < n; ++i)
        candidate[i] = everything || chosen[i];

    auto moved = clip;
    int count = 0;
    const Bounds bounds (n, [&] (std::size_t j) { return (bool) candidate[j]; });

    for (std::size_t i = 1; i + 1 < n; ++i)
    {
        if (! candidate[i])
            continue;

        const auto x = (double) clip.points[i].x;
        const auto lowest = std::max ((double) clip.points[bounds.below[i]].x, 0.0);
        const auto highest = std::min ((double) clip.points[bounds.above[i]].x, 1.0);
        // With step 0.25 a point at 0.26 goes to 0.25, but a fixed neighbour at 0.255 would stop
        // it there. Rounding never swaps two points, so candidates need no limit against one
        // another.
        const auto snapped = std::clamp (nearestMultiple (x, step), lowest, std::max (lowest, highest));

        if (std::abs (snapped - x) > kSameX)
        {
            moved.points[i].x = (float) snapped;
            ++count;
        }
    }

    // Three or more points stacked at one time keep only the outer two: a jump.
    std::array<bool, DrawnClip::kMaxPoints> drop {};
    const auto& q = moved.points;

    // Positions are compared after snapping, and points outside the selection are tested too. Of
    // four points at one time, the second and third are dropped.
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (std::abs ((double) q[i].x - q[i - 1].x) <= kSameX && std::abs ((double) q[i + 1].x - q[i].x) <= kSameX)
        {
            drop[i] = true;
            ++count;
        }

    detail::rebuild (clip, moved, drop, chosen, -1);
    return count;
}

namespace
{
/** The largest difference between two curves over the stretch from a to b: at 129 even steps
    and just around every reference point inside it. */
double largestError (const DrawnClip& candidate, const DrawnClip& reference, double a, double b) noexcept
{
    auto error = 0.0;
    const auto measure = [&] (double x)
    { error = std::max (error, std::abs (detail::valueAt (candidate, x) - detail::valueAt (reference, x))); };

    for (int i = 0; i <= 128; ++i)
        measure (a + (b - a) * i / 128.0);

    for (std::size_t i = 0; i < reference.size(); ++i)
    {
        const auto x = (double) reference.points[i].x;

        if (x >= a && x <= b)
        {
            // The curve can differ on the two sides of a jump, and the even steps could pass over
            // it.
            measure (x - 1e-6);
            measure (x);
            measure (x + 1e-6);
        }
    }

    return error;
}
} // namespace

// Removes a point when the curve without it stays within tolerance, and repeats whole passes until
// one removes nothing, since each removal changes the segments its neighbours are tested with.
int simplify (DrawnClip& clip, const Points& selection, double tolerance) noexcept
{
    if (! std::isfinite (tolerance) || ! isWellFormed (clip) || clip.size() <= 2)
        return 0;

    // Comparing with the curve on entry, not the last accepted one, keeps small errors from adding
    // up over many removals.
    const auto reference = clip;
    const auto chosen = detail::within (clip, selection);
    const auto everything = chosen.none();
    std::array<bool, DrawnClip::kMaxPoints> removable {};

    for (std::size_t i = 1; i + 1 < clip.size(); ++i)
        removable[i] = everything || chosen[i];

    int removed = 0;
    bool again = true;
    DrawnClip candidate;

    while (again && clip.size() > 2)
    {
        again = false;
        std::size_t k = 1;

        while (k + 2 <= clip.size())
        {
            if (! removable[k])
            {
                ++k;
                continue;
            }

            candidate = clip;
            detail::removeMerging (candidate, (int) k);

            // Removing point k changes the curve only between its two neighbours, so only that
            // stretch is measured.
            const auto a = (double) clip.points[k - 1].x, b = (double) clip.points[k + 1].x;

            if (largestError (candidate, reference, a, b) <= tolerance)
            {
                clip = candidate;
                // The flags shift down with the points, so removable[k] still describes point k.
                // That is now the next point, which is why k does not advance.
                std::copy (removable.begin() + (std::ptrdiff_t) k + 1, removable.end(),
                           removable.begin() + (std::ptrdiff_t) k);
                removable.back() = false;
                ++removed;
                again = true;
            }
            else
            {
                ++k;
            }
        }
    }

    return removed;
}

} // namespace vlm::edits
