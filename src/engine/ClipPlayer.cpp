#include "engine/ClipPlayer.h"

#include "engine/PreparedNodes.h"
#include "engine/UnitCurve.h"

#include <algorithm>
#include <cmath>

namespace fwk::dsp
{

namespace
{
constexpr double kMaxValue = 1.0e9;

bool isPositiveFinite (double v) noexcept
{
    return v > 0.0 && std::isfinite (v);
}

// Limits a clip time or sample count to 0..2^52; not a number counts as 0.
double limitSamples (double t) noexcept
{
    if (! (t > 0.0))
        return 0.0;

    return t < ClipPlayer::kMaxSamples ? t : ClipPlayer::kMaxSamples;
}

std::int64_t roundedSamples (double t) noexcept
{
    // At least 0.5 here, where cutting the fraction off is the floor, without the library call
    // (one per level searched).
    return static_cast<std::int64_t> (limitSamples (t) + 0.5);
}

std::int64_t addSaturating (std::int64_t a, std::int64_t b) noexcept
{
    std::int64_t sum = 0;

    if (__builtin_add_overflow (a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();

    return sum;
}

// A window end as the single-precision number a node keeps; anything outside 0..1 (no window)
// stays as it is.
double narrowedUnit (double v) noexcept
{
    return v >= 0.0 && v <= 1.0 ? static_cast<double> (static_cast<float> (v)) : v;
}

// More than one level to a clip sample on average: a guide for the step search only.
bool isSteep (const ClipPlayer::Node& a, const ClipPlayer::Node& b) noexcept
{
    return std::abs (b.value - a.value) > b.time - a.time;
}

std::int64_t floorLevel (double v) noexcept
{
    return static_cast<std::int64_t> (std::floor (v));
}
std::int64_t ceilLevel (double v) noexcept
{
    return static_cast<std::int64_t> (std::ceil (v));
}
} // namespace

//==============================================================================
double ClipPlayer::Node::curve (double t) const noexcept
{
    const auto s = static_cast<UnitCurve> (shape);
    const auto b = static_cast<double> (bend);

    if (s == UnitCurve::linear && ! windowed)
        return clampUnit (t); // the shape itself, without the call

    if (! windowed)
        return unitCurve (s, t, b);

    const auto f = static_cast<double> (from), e = static_cast<double> (to);
    return clampUnit ((unitCurve (s, clampUnit (t) * (e - f) + f, b) - fromValue) / span);
}

double ClipPlayer::Node::inverse (double y) const noexcept
{
    const auto s = static_cast<UnitCurve> (shape);
    const auto b = static_cast<double> (bend);
    y = clampUnit (y);

    if (s == UnitCurve::linear && ! windowed)
        return y; // the shape's own inverse, without the call

    if (! windowed)
        return unitCurveInverse (s, y, b);

    const auto f = static_cast<double> (from), e = static_cast<double> (to);
    const auto v = unitCurveInverse (s, clampUnit (y * span + fromValue), b);
    return clampUnit ((v - f) / (e - f));
}

//==============================================================================
ClipPlayer::ClipPlayer()
    : nodes (kMaxNodes)
    , timeMap { LentArray<ClipTimeMap::Knot> (ClipTimeMap::kMaxKnots) }
{
}

void ClipPlayer::lendStorage (Node* nodeStorage, std::size_t nodeRoom, ClipTimeMap::Knot* knotStorage,
                              std::size_t knotRoom) noexcept
{
    nodes.lend (nodeStorage, nodeRoom, timed);
    timeMap.knots.lend (knotStorage, knotRoom, timeMap.count);
}

//==============================================================================
double ClipPlayer::mapTimeToSamples (double position) const noexcept
{
    return limitSamples (timeMap.timeAt (position) * samplesPerMapUnit);
}

[[gnu::always_inline]] inline void ClipPlayer::measure (double length) noexcept
{
    if (usesTimeMap)
    {
        const auto total = timeMap.totalTime() * samplesPerMapUnit;
        const auto hasLength = length > 0.0 && total > 0.0;
        exactLength = hasLength ? limitSamples (total) : 0.0;
    }
    else
    {
        exactLength = limitSamples (samplesPerUnit * length);
    }

    lengthSamples = roundedSamples (exactLength);
}

void ClipPlayer::begin (const AutomationClip& clip, std::int64_t start, PreparedNodes* prepared) noexcept
{
    active = false;
    playing = false;
    forgetKnownSamples();
    count = std::min ({ clip.count, kMaxNodes, nodes.size() });

    const auto rate = usesTimeMap ? samplesPerMapUnit : samplesPerUnit;

    if (count == 0 || ! isPositiveFinite (rate))
    {
        count = 0;
        return;
    }

    const auto length = isPositiveFinite (clip.length) ? clip.length : 0.0;
    measure (length);

    // Without a time map the nodes depend on nothing but the points, the length and the rate.
    const bool reusable = prepared != nullptr && ! usesTimeMap;

    if (reusable && prepared->matches (clip, count, length, samplesPerUnit))
    {
        prepared->copyTo (nodes.begin());
    }
    else
    {
        prepareNodes (clip, length);

        if (reusable)
            prepared->keep (clip, count, length, samplesPerUnit, nodes.begin());
    }

    timed = count;
    placeAtStart (start);
}

[[gnu::always_inline]] inline void ClipPlayer::placePlainNode (Node& node, double x, double length,
                                                               double& previous) const noexcept
{
    const auto d = std::isfinite (x) ? std::clamp (x, 0.0, length) : 0.0;
    node.position = length > 0.0 ? d / length : 0.0;
    node.time = std::max (limitSamples (d * samplesPerUnit), previous);
    previous = node.time;
}

void ClipPlayer::placeNode (Node& node, double x, double length, double& previous) const noexcept
{
    if (! usesTimeMap)
    {
        placePlainNode (node, x, length, previous);
        return;
    }

    const auto d = std::isfinite (x) ? std::clamp (x, 0.0, length) : 0.0;
    node.position = length > 0.0 ? d / length : 0.0;
    node.time = std::max (mapTimeToSamples (node.position), previous);
    previous = node.time;
}

void ClipPlayer::beginShaped (const Node* shaped, const double* shares, const double* values, std::size_t n,
                              double clipLength, std::int64_t start, bool sharesWithinUnit) noexcept
{
    active = false;
    playing = false;
    forgetKnownSamples();
    count = std::min ({ n, kMaxNodes, nodes.size() });
    timed = 0;

    const auto rate = usesTimeMap ? samplesPerMapUnit : samplesPerUnit;

    if (count == 0 || ! isPositiveFinite (rate))
    {
        count = 0;
        return;
    }

    const auto length = isPositiveFinite (clipLength) ? clipLength : 0.0;
    measure (length);

    // Only the timing is left to do (the shapes and windows, which cost the curve's own formulas,
    // came ready), and only for the nodes the walk reaches: 128 voices starting together on 256
    // nodes each would otherwise write megabytes in one block.
    shared = { shaped, shares, values, clipLength, length, 0.0, sharesWithinUnit };
    timeThrough (1);
    placeAtStart (start);
}

void ClipPlayer::timeShared (std::size_t i) noexcept
{
    // Node by node in order, as a start would time them all: each takes the time of the one before
    // it when its own lies earlier, so the times come out the same to the bit.
    auto& out = nodes[i];
    out = shared.shaped[i];
    out.value = shared.values[i];
    const auto d = shared.shares[i] * shared.clipLength;

    if (usesTimeMap)
    {
        placeNode (out, d, shared.length, shared.previous);
    }
    else if (shared.withinUnit && shared.length > 0.0)
    {
        // A share in 0..1 of the clip's positive finite length never lies outside it (a product
        // with a factor of at most 1 never rounds above the other factor), so the clamp of the
        // placing changes nothing: the same bits without it.
        out.position = d / shared.length;
        out.time = std::max (limitSamples (d * samplesPerUnit), shared.previous);
        shared.previous = out.time;
    }
    else
    {
        placePlainNode (out, d, shared.length, shared.previous);
    }
}

void ClipPlayer::timeThrough (std::size_t last) noexcept
{
    const auto end = std::min (last + 1, count);

    for (; timed < end; ++timed)
        timeShared (timed);
}

void ClipPlayer::timeBeyond (double clipTime) noexcept
{
    // Times never fall from node to node: once one lies after clipTime, so do all after it.
    while (timed < count && (timed == 0 || ! (nodes[timed - 1].time > clipTime)))
    {
        timeShared (timed);
        ++timed;
    }
}

void ClipPlayer::beginPrepared (const ClipPlayer& source, std::size_t n, double clipLength, std::int64_t start) noexcept
{
    active = false;
    playing = false;
    forgetKnownSamples();
    count = std::min ({ n, kMaxNodes, nodes.size(), source.count });

    if (count == 0 || usesTimeMap || ! isPositiveFinite (samplesPerUnit))
    {
        count = 0;
        return;
    }

    const auto length = isPositiveFinite (clipLength) ? clipLength : 0.0;
    exactLength = limitSamples (samplesPerUnit * length);
    lengthSamples = roundedSamples (exactLength);

    // Only what the source has timed; the rest is timed here from the same shared nodes as the
    // walk reaches it.
    const auto known = std::min (count, source.timed);

    if (&source != this)
    {
        std::copy_n (source.nodes.begin(), known, nodes.begin());
        shared = source.shared;
    }

    timed = known;
    placeAtStart (start);
}

void ClipPlayer::placeAtStart (std::int64_t start) noexcept
{
    startSample = start;
    segment = 0;
    direction = 0;
    sentLevel = kNoLevel;
    hint.reset();

    level = firstLevel();
    stepSample = startSample;
    playing = true;
    stepReady = false;
    active = true;
}

void ClipPlayer::prepareNodes (const AutomationClip& clip, double length) noexcept
{
    double previous = 0.0;

    for (std::size_t i = 0; i < count; ++i)
    {
        const auto& p = clip.points[i];
        placeNode (nodes[i], p.x, length, previous);
        shapeNode (nodes[i], p);
    }
}

void ClipPlayer::shapeNode (Node& node, const AutomationClip::Point& p) noexcept
{
    node.value = std::isfinite (p.y) ? std::clamp (p.y, -kMaxValue, kMaxValue) : 0.0;
    node.shape = static_cast<std::uint8_t> (unitCurveFrom (p.shape));
    node.bend = std::isfinite (p.bend) ? p.bend : 0.0f;
    const auto bend = static_cast<double> (node.bend);

    node.windowed = false;
    node.from = 0.0f;
    node.to = 1.0f;
    node.fromValue = 0.0;
    node.span = 1.0;

    const auto shape = static_cast<UnitCurve> (node.shape);

    // A window's ends are single-precision numbers from the drawing: narrowed (once known to
    // lie in 0..1) before use, so that the node's curve is the one its stored window gives.
    const auto from = narrowedUnit (p.from);
    const auto to = narrowedUnit (p.to);

    if (windowApplies (shape, p.from, p.to) && windowApplies (shape, from, to))
    {
        const auto a = unitCurve (shape, from, bend);
        const auto span = unitCurve (shape, to, bend) - a;

        if (span > 0.0)
        {
            node.windowed = true;
            node.from = static_cast<float> (from);
            node.to = static_cast<float> (to);
            node.fromValue = a;
            node.span = span;
        }
    }
}

std::int64_t ClipPlayer::firstLevel() const noexcept
{
    if (count == 0)
        return 0;

    const auto first = nodes[0].value;
    return (count >= 2 && first > nodes[1].value) ? ceilLevel (first) : floorLevel (first);
}

//==============================================================================
double ClipPlayer::clipTimeAt (std::int64_t sample) const noexcept
{
    if (rescaled && isPositiveFinite (scale))
        return anchorPosition + static_cast<double> (sample - anchorSample) / scale;

    if (rescaled)
        return anchorPosition + static_cast<double> (sample - anchorSample);

    return static_cast<double> (sample - startSample);
}

std::int64_t ClipPlayer::hostSampleOf (double clipTime) const noexcept
{
    if (! rescaled)
        return addSaturating (startSample, roundedSamples (clipTime));

    const auto factor = isPositiveFinite (scale) ? scale : 1.0;
    auto offset = (clipTime - anchorPosition) * factor;

    if (std::isnan (offset))
        offset = 0.0;

    offset = std::clamp (offset, -kMaxSamples, kMaxSamples);
    const auto rounded = std::min (std::floor (offset + 0.5), kMaxSamples);
    return addSaturating (anchorSample, static_cast<std::int64_t> (rounded));
}

void ClipPlayer::catchUp (std::int64_t sample) noexcept
{
    stepSample = sample;
    stepReady = false;
    forgetKnownSamples();

    if (count == 0)
        return;

    const auto halfSample = (rescaled && isPositiveFinite (scale)) ? 0.5 / scale : 0.5;
    const auto p = clipTimeAt (sample) - halfSample;

    if (! (p >= nodes[0].time))
        return;

    // Nodes not timed yet are timed up to the first that lies after p: the search below finds the
    // same segment among them as among all.
    if (timed < count)
        timeBeyond (p);

    const auto last = count - 1;
    std::size_t s = 0;

    if (timed == count && p >= nodes[last].time)
    {
        s = last;
    }
    else if (count > 2)
    {
        std::size_t lo = 0, hi = timed - 1; // nodes[lo].time <= p < nodes[hi].time

        while (hi - lo > 1)
        {
            const auto mid = lo + (hi - lo) / 2;

            if (nodes[mid].time <= p)
                lo = mid;
            else
                hi = mid;
        }

        s = lo;
    }

    segment = s;
    direction = 0;

    if (s == last)
    {
        const auto v = nodes[s].value;
        level = (s > 0 && nodes[s - 1].value > v) ? ceilLevel (v) : floorLevel (v);
        return;
    }

    const auto& a = nodes[s];
    const auto& b = nodes[s + 1];
    double f = 0.0;

    if (usesTimeMap)
    {
        ClipTimeMap::Hint fresh;
        const auto u = timeMap.positionAt (p / samplesPerMapUnit, fresh);
        f = clampUnit ((u - a.position) / (b.position - a.position));
    }
    else
    {
        f = (p - a.time) / (b.time - a.time);
    }

    const auto v = a.value + (b.value - a.value) * a.curve (f);
    steep = isSteep (a, b);
    apart = levelsLandApart();

    if (b.value > a.value)
    {
        direction = 1;
        level = floorLevel (v);
        nextLevel = level + 1;
        lastLevel = floorLevel (b.value);
    }
    else if (b.value < a.value)
    {
        direction = -1;
        level = ceilLevel (v);
        nextLevel = level - 1;
        lastLevel = ceilLevel (b.value);
    }
    else
    {
        level = floorLevel (v);
    }
}

//==============================================================================
void ClipPlayer::forgetKnownSamples() noexcept
{
    nextSampleKnown = false;
    endSampleKnown = false;
}

bool ClipPlayer::setUpSegment() noexcept
{
    forgetKnownSamples();
    const auto v0 = nodes[segment].value;
    const auto v1 = nodes[segment + 1].value;

    steep = isSteep (nodes[segment], nodes[segment + 1]);
    apart = levelsLandApart();

    if (v1 > v0)
    {
        direction = 1;
        nextLevel = floorLevel (v0) + 1;
        lastLevel = floorLevel (v1);
        return true;
    }

    if (v1 < v0)
    {
        direction = -1;
        nextLevel = ceilLevel (v0) - 1;
        lastLevel = ceilLevel (v1);
        return true;
    }

    return false;
}

void ClipPlayer::advance() noexcept
{
    for (;;)
    {
        if (segment + 1 >= count)
        {
            playing = false;
            return;
        }

        if (direction == 0)
        {
            // A segment not set up yet: the walk has just reached it, and its end may be untimed.
            if (segment + 1 >= timed)
                timeThrough (segment + 1);

            if (! setUpSegment())
            {
                ++segment; // flat: nothing to step
                continue;
            }
        }

        if ((nextLevel - lastLevel) * direction > 0)
        {
            ++segment;
            direction = 0;
            continue;
        }

        break;
    }

    soughtLevel = nextLevel;
    const auto h = nextSampleKnown ? nextSample : sampleOfLevel (nextLevel);
    nextSampleKnown = false;

    // Levels that land on the same sample collapse into one step carrying the furthest of them.
    auto lo = nextLevel;
    const auto hi = lastLevel + direction;

    if ((hi - lo) * direction >= 2 && (steep || ! apart) && endSampleKnown && lastLevelSample <= h)
    {
        // The segment's last level lands by this sample already, so every level before it does
        // too: the step carries the last one, as the searches below would find, leaving the
        // level after it unknown as they do. A walk that leapt to just short of the segment's end
        // (the skip of superseded values) finds its last step here without a search.
        lo = lastLevel;
        nextSampleKnown = false;
        nextSample = 0;
    }
    else if ((hi - lo) * direction >= 2 && steep)
    {
        // Several levels to a sample, as a rule: start from the curve's value right away.
        Bracket b;
        b.lo = lo;
        b.hi = hi;
        narrowFromGuess (b, h);
        lo = b.lo;
        nextSampleKnown = b.hiKnown;
        nextSample = b.hiSample;
    }
    else if ((hi - lo) * direction >= 2 && apart)
    {
        nextSampleKnown = false; // the next level lands on a later sample: found when it is sought
    }
    else if ((hi - lo) * direction >= 2)
    {
        const auto following = sampleOfLevel (lo + direction);

        if (following <= h)
        {
            Bracket b;
            b.lo = lo + direction;
            b.hi = hi;
            narrowFromGuess (b, h);
            lo = b.lo;
            nextSampleKnown = b.hiKnown;
            nextSample = b.hiSample;
        }
        else
        {
            nextSampleKnown = true;
            nextSample = following;
        }
    }

    stepSample = h;
    level = lo;
    playing = true;
    stepReady = true;
    nextLevel = lo + direction;
}

bool ClipPlayer::levelsLandApart() const noexcept
{
    // Two levels of the segment land on one sample only where the curve climbs more than a
    // level per host sample. With the shape's steepest slope known, plain timing and a good
    // margin over any rounding of the times, consecutive levels certainly land on distinct
    // samples: a guide for the step search only, which finds the same step either way.
    if (usesTimeMap || segment + 1 >= count)
        return false;

    const auto& a = nodes[segment];
    const auto& b = nodes[segment + 1];
    double steepest = 0.0;

    if (a.windowed)
        return false;

    switch (static_cast<UnitCurve> (a.shape))
    {
    case UnitCurve::linear:
        steepest = 1.0;
        break;
    case UnitCurve::exponential:
    case UnitCurve::exponentialReversed:
        steepest = 2.0;
        break;
    case UnitCurve::sCurve:
        steepest = 1.5707963267948966;
        break;
    default:
        return false;
    }

    const auto hostPerClip = rescaled ? scale : 1.0;
    const auto rise = std::abs (b.value - a.value);
    constexpr double kPreciseTimes = 1099511627776.0; // 2^40: times still carry fractions of 1/4096

    if (! (isPositiveFinite (hostPerClip) && rise > 0.0 && b.time < kPreciseTimes &&
           (b.time + std::abs (anchorPosition)) * std::max (hostPerClip, 1.0) < kPreciseTimes))
        return false;

    return (b.time - a.time) / rise * hostPerClip >= 1.25 * steepest;
}

double ClipPlayer::clipTimeOfLevel (std::int64_t wanted) const noexcept
{
    if (segment + 1 >= count)
        return count > 0 ? nodes[std::min (segment, count - 1)].time : 0.0;

    const auto& a = nodes[segment];
    const auto& b = nodes[segment + 1];
    const auto t = a.inverse ((static_cast<double> (wanted) - a.value) / (b.value - a.value));

    if (usesTimeMap)
        return mapTimeToSamples (a.position + (b.position - a.position) * t);

    return a.time + (b.time - a.time) * t;
}

std::int64_t ClipPlayer::sampleOfLevel (std::int64_t wanted) const noexcept
{
    return hostSampleOf (clipTimeOfLevel (wanted));
}

//==============================================================================
std::int64_t ClipPlayer::scaledEndSample() const noexcept
{
    return hostSampleOf (exactLength);
}

void ClipPlayer::rescaleAt (std::int64_t sample, double newScale) noexcept
{
    if (! isPositiveFinite (newScale))
        return;

    if (sample > startSample)
    {
        anchorPosition = clipTimeAt (sample);
        anchorSample = sample;
    }
    else
    {
        anchorPosition = 0.0;
        anchorSample = startSample;
    }

    scale = newScale;
    rescaled = true;
    hint.reset();
    forgetKnownSamples();
    apart = direction != 0 && levelsLandApart();

    if (playing && stepReady)
    {
        nextLevel = soughtLevel;
        advance();

        if (stepSample < anchorSample)
            stepSample = anchorSample;
    }
}

void ClipPlayer::restartAt (std::int64_t sample) noexcept
{
    startSample = sample;
    anchorSample = sample;
    anchorPosition = 0.0;
    segment = 0;
    direction = 0;
    level = firstLevel();
    stepSample = sample;
    playing = count > 0;
    stepReady = false;
    hint.reset();
    forgetKnownSamples();
}

} // namespace fwk::dsp
