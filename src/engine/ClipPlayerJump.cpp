// Finding a segment's steps without walking them one by one: the furthest level that lands by a
// sample (for a block whose intermediate values a later one supersedes) and the search that
// collapses the levels falling on one sample.

#include "engine/ClipPlayer.h"

#include <cmath>

namespace fwk::dsp
{

std::int64_t ClipPlayer::furthestLevelBetween (std::int64_t lo, std::int64_t hi, std::int64_t sample) const noexcept
{
    // lo lands by `sample`, hi after it (or is one past the segment's last level). A gallop from
    // lo finds a bracket in a few steps when only a few levels land by `sample`; bisection then
    // narrows it. With the steps' samples rising with the level, the result is the one level
    // whose step lands by `sample` and whose successor's does not.
    const auto d = static_cast<std::int64_t> (direction);

    for (std::int64_t reach = 1; (hi - lo) * d > reach;)
    {
        const auto probe = lo + reach * d;

        if (sampleOfLevel (probe) > sample)
        {
            hi = probe;
            break;
        }

        lo = probe;
        reach *= 2;
    }

    while ((hi - lo) * d >= 2)
    {
        const auto mid = lo + (hi - lo) / 2;

        if (sampleOfLevel (mid) <= sample)
            lo = mid;
        else
            hi = mid;
    }

    return lo;
}

std::int64_t ClipPlayer::levelGuessAt (std::int64_t sample) const noexcept
{
    // The curve's own value at the last clip time that still rounds to `sample`: the levels
    // reached by then are those whose steps land by `sample`, give or take rounding.
    const auto& a = nodes[segment];
    const auto& b = nodes[segment + 1];
    const auto halfSample = (rescaled && scale > 0.0 && std::isfinite (scale)) ? 0.5 / scale : 0.5;
    const auto p = clipTimeAt (sample) + halfSample;
    double f = 0.0;

    if (usesTimeMap)
    {
        ClipTimeMap::Hint fresh;
        const auto span = b.position - a.position;
        f = span > 0.0 ? (timeMap.positionAt (p / samplesPerMapUnit, fresh) - a.position) / span : 1.0;
    }
    else
    {
        const auto span = b.time - a.time;
        f = span > 0.0 ? (p - a.time) / span : 1.0;
    }

    const auto v = a.value + (b.value - a.value) * a.curve (f);

    if (! std::isfinite (v))
        return level;

    return static_cast<std::int64_t> (direction > 0 ? std::floor (v) : std::ceil (v));
}

std::int64_t ClipPlayer::furthestLevelBy (std::int64_t sample) const noexcept
{
    if (! playing || ! stepReady || direction == 0 || segment + 1 >= count || stepSample > sample)
        return kNoLevel;

    const auto d = static_cast<std::int64_t> (direction);

    // Only within the current segment: one that ends by `sample` is walked as usual.
    if (sampleOfLevel (lastLevel) <= sample)
        return kNoLevel;

    const auto end = lastLevel; // lands after `sample`
    auto guess = levelGuessAt (sample);

    if ((guess - level) * d <= 0)
        return furthestLevelBetween (level, end, sample);

    if ((guess - end) * d >= 0)
        guess = end - d;

    if (sampleOfLevel (guess) <= sample)
        return furthestLevelBetween (guess, end, sample);

    // The guess went one rounding too far: gallop back towards the current level.
    auto hi = guess;
    auto lo = level;

    for (std::int64_t reach = 1; (hi - lo) * d > reach; reach *= 2)
    {
        const auto probe = hi - reach * d;

        if (sampleOfLevel (probe) <= sample)
        {
            lo = probe;
            break;
        }

        hi = probe;
    }

    return furthestLevelBetween (lo, hi, sample);
}

void ClipPlayer::jumpTo (std::int64_t target) noexcept
{
    level = target;
    soughtLevel = target;
    stepSample = sampleOfLevel (target);
    nextLevel = target + direction;
    playing = true;
    stepReady = true;
}

} // namespace fwk::dsp
