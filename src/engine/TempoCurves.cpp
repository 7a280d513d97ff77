#include "engine/TempoCurves.h"

#include "engine/ClipTiming.h"
#include "engine/TempoMap.h"

#include <algorithm>
#include <cmath>

namespace vlm
{

namespace
{
// The share limits as the doubles the fit works in; the float 1/60 is the stored limit.
constexpr double kLowestShare = (double) kMinTempoShare;
constexpr double kHighestShare = (double) kMaxTempoShare;
constexpr double kMostSpan = 60.0;

// Rounding to hundredths of a BPM; the tiny allowance keeps a value that is a whole number of
// hundredths but carries binary noise (600.0000000001) from moving by a whole step.
constexpr double kNoise = 1.0e-9;

double roundUpToHundredth (double v) noexcept
{
    return std::ceil (v * 100.0 - kNoise) / 100.0;
}
double roundDownToHundredth (double v) noexcept
{
    return std::floor (v * 100.0 + kNoise) / 100.0;
}
// Halves away from zero.
double roundToHundredth (double v) noexcept
{
    return std::round (v * 100.0) / 100.0;
}

bool isPositiveFinite (double v) noexcept
{
    return v > 0.0 && std::isfinite (v);
}
} // namespace

//==============================================================================
TempoRange fitTempoRange (TempoRange range, const DrawnClip& curve) noexcept
{
    // The lowest and highest share, with 1 always inside.
    double m = 1.0, M = 1.0;
    for (std::size_t i = 0; i < curve.size(); ++i)
    {
        const auto share = (double) curve.points[i].value;
        if (std::isnan (share))
            continue;
        m = std::min (m, share);
        M = std::max (M, share);
    }

    double low = std::isfinite (range.low) ? (double) range.low : (double) kDefaultTempoRange.low;
    double high = std::isfinite (range.high) ? (double) range.high : (double) kDefaultTempoRange.high;

    low = std::min (low, m);
    high = std::max (high, M);

    low = std::max (low, kLowestShare);
    high = std::min (high, kHighestShare);

    if (high > kMostSpan * low)
    {
        // Shrink from the top to 60 to 1, but never so far that the curve falls outside.
        low = std::min (std::max (high / kMostSpan, low), m);
        high = std::max (std::min (kMostSpan * low, high), M);
    }

    if (high - low < kMinTempoRangeSpan)
    {
        high = std::min (low + kMinTempoRangeSpan, kHighestShare);
        low = std::max (high - kMinTempoRangeSpan, kLowestShare);
    }

    return { (float) low, (float) high };
}

//==============================================================================
RebasedTempo rebaseTempo (const DrawnClip& curve, double base, TempoRange range) noexcept
{
    RebasedTempo result { curve, base, range };
    auto& out = result.curve;
    const auto n = out.size();

    if (n < 2 || ! isPositiveFinite (base) || ! std::isfinite (out.points[0].value))
        return result;

    // The Tempo values that keep every later point's share within the limits.
    double lowest = kMinSlotTempo, highest = kMaxSlotTempo;
    for (std::size_t i = 1; i < n; ++i)
    {
        const auto t = (double) out.points[i].value * base;
        if (std::isnan (t))
            continue;
        lowest = std::max (lowest, t / kMostSpan);
        highest = std::min (highest, t * kMostSpan);
    }

    lowest = roundUpToHundredth (lowest);
    highest = std::max (roundDownToHundredth (highest), lowest);

    const auto first = roundToHundredth ((double) out.points[0].value * base);
    const auto newBase = first < lowest ? lowest : std::min (first, highest);

    out.points[0].value = 1.0f;

    if (std::abs (newBase - base) >= kTempoChangeThreshold)
    {
        const auto ratio = newBase / base;
        for (std::size_t i = 1; i < n; ++i)
            out.points[i].value = (float) ((double) out.points[i].value / ratio);

        result.range = { (float) ((double) range.low / ratio), (float) ((double) range.high / ratio) };
        result.base = newBase;
    }

    return result;
}

//==============================================================================
double slotSeconds (const SlotLength& length, const fwk::dsp::ClipTimeMap& map) noexcept
{
    const auto b = isPositiveFinite (length.beatQuarters) ? length.beatQuarters : 1.0;
    const auto beatTempo = playedBeatTempo (length.hostTempo, length.followsHost, length.slotTempo, b);
    const auto quarterTempo = (isPositiveFinite (beatTempo) ? beatTempo : kFallbackTempo) * b;
    const auto d = length.duration > 0.0 ? length.duration : 0.0; // a NaN counts as 0 too

    if (length.timeMode <= (int) TimeMode::seconds)
        return d >= kMinMoveSeconds && std::isfinite (d) ? d : kMinMoveSeconds;

    const auto bar = isPositiveFinite (length.barQuarters) ? length.barQuarters : 4.0;
    auto quarters = d * (length.timeMode == (int) TimeMode::beats ? b : bar);
    auto seconds = 60.0 * quarters / quarterTempo;

    if (! (seconds >= kMinMoveSeconds && std::isfinite (seconds)))
    {
        seconds = kMinMoveSeconds;
        quarters = kMinMoveSeconds * quarterTempo / 60.0;
    }

    if (map.count >= 2)
    {
        const auto total = map.totalTime();
        if (isPositiveFinite (total))
            seconds = std::max (kMinMoveSeconds, quarters * total / quarterTempo);
    }

    return seconds;
}

} // namespace vlm
