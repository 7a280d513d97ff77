// Finding a segment's steps without walking them one by one: the furthest level that lands by a
// sample (for a block whose intermediate values a later one supersedes) and the search that
// collapses the levels falling on one sample.
//
// Every search here relies on one property: along a segment, the sample at which a level lands
// never goes back as the level goes on. The levels landing by a sample are then a run from the
// segment's start, and any search finds the same last one.

#include "engine/ClipPlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace fwk::dsp
{

void ClipPlayer::narrow (Bracket& b, std::int64_t sample, bool fromHigh) const noexcept
{
    // A gallop from the end the answer is expected near finds a bracket in a few steps when it
    // lies close; bisection then narrows it. Samples met on the way are kept.
    const auto d = static_cast<std::int64_t> (direction);

    for (std::int64_t reach = 1; (b.hi - b.lo) * d > reach; reach *= 2)
    {
        const auto probe = fromHigh ? b.hi - reach * d : b.lo + reach * d;
        const auto at = sampleOfLevel (probe);

        if (at <= sample)
        {
            b.lo = probe;
            b.loSample = at;
            b.loKnown = true;

            if (fromHigh)
                break;
        }
        else
        {
            b.hi = probe;
            b.hiSample = at;
            b.hiKnown = true;

            if (! fromHigh)
                break;
        }
    }

    while ((b.hi - b.lo) * d >= 2)
    {
        const auto mid = b.lo + (b.hi - b.lo) / 2;
        const auto at = sampleOfLevel (mid);

        if (at <= sample)
        {
            b.lo = mid;
            b.loSample = at;
            b.loKnown = true;
        }
        else
        {
            b.hi = mid;
            b.hiSample = at;
            b.hiKnown = true;
        }
    }
}

void ClipPlayer::narrowFromGuess (Bracket& b, std::int64_t sample) const noexcept
{
    // The curve's forward value names the answer, give or take one rounding: check it and its
    // neighbour, and search from there only when the rounding went the other way.
    const auto d = static_cast<std::int64_t> (direction);
    auto guess = levelGuessAt (sample);

    if ((guess - b.hi) * d >= 0)
        guess = b.hi - d;

    if ((guess - b.lo) * d <= 0)
    {
        narrow (b, sample, false);
        return;
    }

    const auto at = sampleOfLevel (guess);

    if (at <= sample)
    {
        b.lo = guess;
        b.loSample = at;
        b.loKnown = true;
        narrow (b, sample, false);
    }
    else
    {
        b.hi = guess;
        b.hiSample = at;
        b.hiKnown = true;
        narrow (b, sample, true);
    }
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

std::int64_t ClipPlayer::segmentEndSample() noexcept
{
    if (! endSampleKnown)
    {
        lastLevelSample = sampleOfLevel (lastLevel);
        endSampleKnown = true;
    }

    return lastLevelSample;
}

ClipPlayer::Reach ClipPlayer::reachBy (std::int64_t sample) noexcept
{
    Reach found;

    if (! playing || ! stepReady || direction == 0 || segment + 1 >= count || stepSample > sample)
        return found;

    // Only within the current segment: one that ends by `sample` is walked as usual.
    if (segmentEndSample() <= sample)
        return found;

    Bracket b;
    b.lo = level;
    b.loSample = stepSample;
    b.hi = lastLevel; // lands after `sample`
    b.hiSample = lastLevelSample;
    b.hiKnown = true;
    narrowFromGuess (b, sample);

    found.level = b.lo;
    found.sample = b.loKnown ? b.loSample : stepSample;
    found.nextSample = b.hiSample;
    found.nextKnown = b.hiKnown;
    return found;
}

[[gnu::always_inline]] inline std::int64_t ClipPlayer::segmentEndAfterStepBy (std::int64_t sample) noexcept
{
    if (! playing || ! stepReady || direction == 0 || segment + 1 >= count || stepSample > sample)
        return kNoLevel;

    const auto end = segmentEndSample();
    return end > sample || end <= stepSample ? kNoLevel : end;
}

ClipPlayer::Reach ClipPlayer::reachBeforeSegmentEnd (std::int64_t sample) noexcept
{
    const auto end = segmentEndAfterStepBy (sample);

    if (end == kNoLevel)
        return {};

    // Short of the last step: the next segment's first step may land on its sample and take its
    // place, which only the walk tells.
    return reachBy (end - 1);
}

ClipPlayer::Reach ClipPlayer::segmentEndStep (std::int64_t sample) noexcept
{
    const auto end = segmentEndAfterStepBy (sample);

    if (end == kNoLevel)
        return {};

    if (segment + 2 < count)
    {
        // The next segment's first level lies one beyond this one's last; it must have a level to
        // step to in the same direction, or the walk would pass it for one that may turn back.
        const auto v1 = node (segment + 1).value;
        const auto v2 = node (segment + 2).value;
        const bool goesOn = direction > 0 ? std::floor (v2) > std::floor (v1) : std::ceil (v2) < std::ceil (v1);

        if (! goesOn)
            return {};
    }

    // The walk from any step short of the end reaches this one, without the level after it.
    Reach found;
    found.level = lastLevel;
    found.sample = end;
    return found;
}

ClipPlayer::Reach ClipPlayer::firstStepAt (std::int64_t wanted) const noexcept
{
    Reach found;
    const auto at = sampleOfLevel (wanted);

    if (stepSample <= at)
    {
        found.level = wanted;
        found.sample = at;
    }

    return found;
}

void ClipPlayer::jumpTo (const Reach& step) noexcept
{
    level = step.level;
    soughtLevel = step.level;
    stepSample = step.sample;
    nextLevel = step.level + direction;
    nextSampleKnown = step.nextKnown;
    nextSample = step.nextSample;
    playing = true;
    stepReady = true;
}

bool ClipPlayer::readyFirstStep() noexcept
{
    if (stepReady || ! playing || direction != 0 || segment != 0 || segment + 1 >= count)
        return false;

    if (! setUpSegment() || (nextLevel - lastLevel) * direction > 0)
    {
        direction = 0; // flat, or no whole level to reach: the walk sets the segment up itself
        return false;
    }

    const auto first = level;
    const auto at = stepSample;
    advance(); // cannot end the clip: the segment has a level to step to

    if (stepSample != at)
    {
        // The first level has the start sample to itself: it is the step, and the one just found
        // comes next, its sample known.
        nextLevel = soughtLevel;
        nextSampleKnown = true;
        nextSample = stepSample;
        soughtLevel = first;
        level = first;
        stepSample = at;
    }

    // Otherwise the levels reached on the start sample are one step, found as `advance` finds any.
    return true;
}

//==============================================================================
namespace
{
std::uint64_t bitsOf (double v) noexcept
{
    return std::bit_cast<std::uint64_t> (v);
}

std::uint64_t bitsOf (float a, float b) noexcept
{
    return std::uint64_t { std::bit_cast<std::uint32_t> (a) } | std::uint64_t { std::bit_cast<std::uint32_t> (b) }
                                                                    << 32;
}

/** Seven words of a node into `w`. */
void putNode (const ClipPlayer::Node& n, std::uint64_t* w) noexcept
{
    w[0] = bitsOf (n.time);
    w[1] = bitsOf (n.value);
    w[2] = bitsOf (n.fromValue);
    w[3] = bitsOf (n.span);
    w[4] = bitsOf (n.position);
    w[5] = bitsOf (n.bend, n.from);
    w[6] = bitsOf (n.to, 0.0f) | std::uint64_t { n.shape } << 32 | std::uint64_t { n.windowed ? 1u : 0u } << 40;
}
} // namespace

ClipPlayer::SearchKey ClipPlayer::searchKey() const noexcept
{
    SearchKey k;

    if (usesTimeMap || count == 0)
        return k;

    auto* w = k.words.data();
    const bool setUp = direction != 0; // before that the walk sets the segment's levels itself
    w[0] = 1u | (playing ? 2u : 0u) | (stepReady ? 4u : 0u) | (rescaled ? 8u : 0u) | (setUp && steep ? 16u : 0u) |
           std::uint64_t { static_cast<std::uint32_t> (direction) } << 32;
    w[1] = segment;
    w[2] = count;
    w[3] = static_cast<std::uint64_t> (stepSample);
    w[4] = static_cast<std::uint64_t> (level);
    w[5] = setUp ? static_cast<std::uint64_t> (nextLevel) : 0u;
    w[6] = setUp ? static_cast<std::uint64_t> (lastLevel) : 0u;
    w[7] = static_cast<std::uint64_t> (startSample);

    if (rescaled)
    {
        w[8] = static_cast<std::uint64_t> (anchorSample);
        w[9] = bitsOf (scale);
        w[10] = bitsOf (anchorPosition);
    }

    const auto s = std::min (segment, count - 1);
    putNode (nodes[s], w + 11);
    putNode (nodes[std::min (s + 1, count - 1)], w + 18);
    return k;
}

namespace
{
// The bits in which two fields differ: 0 when they are equal as the key's words compare them.
std::uint64_t differ (double a, double b) noexcept
{
    return bitsOf (a) ^ bitsOf (b);
}

std::uint64_t differ (std::int64_t a, std::int64_t b) noexcept
{
    return static_cast<std::uint64_t> (a ^ b);
}

// A node is five doubles, then bend and window start, then window end, shape and windowed: 54
// bytes of fields read as seven words, the last one's two bytes of padding masked off.
static_assert (offsetof (ClipPlayer::Node, bend) == 40 && offsetof (ClipPlayer::Node, from) == 44 &&
               offsetof (ClipPlayer::Node, to) == 48 && offsetof (ClipPlayer::Node, shape) == 52 &&
               offsetof (ClipPlayer::Node, windowed) == 53 && sizeof (ClipPlayer::Node) == 56);

/** Word `i` of a node's bytes. */
std::uint64_t wordOf (const ClipPlayer::Node& n, std::size_t i) noexcept
{
    std::uint64_t w;
    std::memcpy (&w, reinterpret_cast<const unsigned char*> (&n) + i * 8, 8);
    return w;
}

std::uint64_t differ (const ClipPlayer::Node& a, const ClipPlayer::Node& b) noexcept
{
    return (wordOf (a, 0) ^ wordOf (b, 0)) | (wordOf (a, 1) ^ wordOf (b, 1)) | (wordOf (a, 2) ^ wordOf (b, 2)) |
           (wordOf (a, 3) ^ wordOf (b, 3)) | (wordOf (a, 4) ^ wordOf (b, 4)) | (wordOf (a, 5) ^ wordOf (b, 5)) |
           ((wordOf (a, 6) ^ wordOf (b, 6)) & 0xffffffffffffu);
}
} // namespace

bool ClipPlayer::searchesAlike (const ClipPlayer& other) const noexcept
{
    // Field by field what searchKey writes, without a branch per field: voices on equal curves,
    // the case this serves, compare every field anyway.
    if (usesTimeMap || other.usesTimeMap || count == 0 || other.count == 0)
        return false;

    auto d = differ (stepSample, other.stepSample) | differ (level, other.level) |
             differ (startSample, other.startSample) | std::uint64_t { segment ^ other.segment } |
             std::uint64_t { count ^ other.count } |
             differ (std::int64_t { direction }, std::int64_t { other.direction }) |
             std::uint64_t { playing != other.playing } | std::uint64_t { stepReady != other.stepReady } |
             std::uint64_t { rescaled != other.rescaled };

    if (direction != 0)
        d |= std::uint64_t { steep != other.steep } | differ (nextLevel, other.nextLevel) |
             differ (lastLevel, other.lastLevel);

    if (rescaled)
        d |= differ (anchorSample, other.anchorSample) | differ (scale, other.scale) |
             differ (anchorPosition, other.anchorPosition);

    if (d != 0)
        return false;

    const auto s = std::min (segment, count - 1);
    const auto e = std::min (s + 1, count - 1);
    return (differ (nodes[s], other.nodes[s]) | differ (nodes[e], other.nodes[e])) == 0;
}

ClipPlayer::SearchState ClipPlayer::searchState() const noexcept
{
    SearchState s;
    s.segment = segment;
    s.direction = direction;
    s.steep = steep;
    s.apart = apart;
    s.playing = playing;
    s.stepReady = stepReady;
    s.nextSampleKnown = nextSampleKnown;
    s.endSampleKnown = endSampleKnown;
    s.nextLevel = nextLevel;
    s.lastLevel = lastLevel;
    s.stepSample = stepSample;
    s.level = level;
    s.soughtLevel = soughtLevel;
    s.nextSample = nextSample;
    s.lastLevelSample = lastLevelSample;
    return s;
}

void ClipPlayer::takeSearch (const SearchState& s) noexcept
{
    // The same segment as this player's (the keys were equal), whose nodes it has timed.
    segment = s.segment;
    direction = s.direction;
    steep = s.steep;
    apart = s.apart;
    playing = s.playing;
    stepReady = s.stepReady;
    nextSampleKnown = s.nextSampleKnown;
    endSampleKnown = s.endSampleKnown;
    nextLevel = s.nextLevel;
    lastLevel = s.lastLevel;
    stepSample = s.stepSample;
    level = s.level;
    soughtLevel = s.soughtLevel;
    nextSample = s.nextSample;
    lastLevelSample = s.lastLevelSample;
}

} // namespace fwk::dsp
