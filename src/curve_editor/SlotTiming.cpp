/*
 * Measures a slot in quarter notes and seconds and derives the grid, snap and view arithmetic from
 * that. timingOf turns settings into a Timing, which the span, snap, paste and position text
 * functions then divide by to move between musical or clock lengths and clip units of 0..1. Most
 * of them test the time mode first, because a slot timed in seconds has quarters 0. The window
 * functions work in clip units alone, and zoomWindow ends in clampWindow so both keep the same
 * limits.
 */
#include "curve_editor/SlotTiming.h"

#include "model/Fields.h"
#include "model/ValueTexts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vlm::timing
{
namespace
{
const Signature& signatureAt (int index) noexcept
{
    return kSignatures[(std::size_t) std::clamp (index, 0, kNumSignatures - 1)];
}

double barQuartersOf (int signature) noexcept
{
    const auto& s = signatureAt (signature);
    // A signature of 6/8 gives 6 * 4 / 8 = 3 quarters.
    return s.numerator * 4.0 / s.denominator;
}

double tempoOrDefault (double tempo) noexcept
{
    // A tempo that is not a number fails the first comparison and so becomes 120 as well.
    return tempo > 0.0 && std::isfinite (tempo) ? tempo : 120.0;
}
} // namespace

double quartersPerBeat (int beatUnit) noexcept
{
    const auto unit = beatUnit >= 0 && beatUnit <= 5 ? beatUnit : (int) BeatUnit::quarter;
    const auto& note = kBeatNotes[(std::size_t) unit];
    return note.numerator * 4.0 / note.denominator;
}

Timing timingOf (const SlotSettings& settings) noexcept
{
    const auto q = quartersPerBeat (settings.beatUnit);
    // Tempo counts beat units per minute, so it is scaled to quarters per minute: 80 beats of 1.5
    // quarters are 120.
    const auto qpm = tempoOrDefault (settings.tempo) * q;
    const auto d = std::isfinite (settings.duration) ? std::max (settings.duration, 0.0) : 0.0;
    const auto musical = settings.timeMode != (int) TimeMode::seconds;

    Timing t;
    t.barQuarters = barQuartersOf (settings.signature);
    t.beatQuarters = gridBeatOf (settings, settings.signature);

    if (! musical)
        t.seconds = d;
    else
    {
        // Duration counts beat units in Beats time and bars in the other musical modes. Two bars
        // of 3 quarters at 120 quarters per minute are 6 quarters, or 3 seconds.
        t.quarters = settings.timeMode == (int) TimeMode::beats ? d * q : d * t.barQuarters;
        t.seconds = 60.0 * t.quarters / qpm;
    }

    if (t.seconds < kShortest)
    {
        if (musical)
        {
            // Quarters grow by the same ratio as seconds, so the two lengths still agree at this
            // tempo: 0.01 quarters lasting 0.005 s become 0.02. A duration of 0 has no ratio to
            // keep, so its quarters come from the tempo instead.
            t.quarters = t.seconds > 0.0 ? t.quarters * kShortest / t.seconds : 0.0;
            if (t.quarters <= 0.0)
                t.quarters = qpm * kShortest / 60.0;
        }
        t.seconds = kShortest;
    }
    return t;
}

double gridBeatOf (const SlotSettings& settings, int signature) noexcept
{
    const auto q = quartersPerBeat (settings.beatUnit);
    const auto bar = barQuartersOf (signature);
    const auto beats = bar / q;

    // The tolerance absorbs division error. A 3-quarter bar holds two beats of 1.5, so the grid
    // uses 1.5; a 4-quarter bar holds 2.67 of them and falls back to the signature's own beat.
    if (settings.timeMode == (int) TimeMode::beats && beats >= 0.999999999 &&
        std::abs (beats - std::round (beats)) <= 1e-9)
        return q;
    return 4.0 / signatureAt (signature).denominator;
}

double baseBpmOf (const SlotSettings& settings, double hostQuarterTempo) noexcept
{
    auto base = settings.tempo;
    // A host tempo of 120 quarters is 80 for a beat of 1.5 quarters. Zero, infinite or
    // not-a-number host tempos fail the range test and leave the slot's Tempo in place.
    if (settings.followsHostTempo && hostQuarterTempo > 0.0 && hostQuarterTempo < 10000.0)
        base = hostQuarterTempo / quartersPerBeat (settings.beatUnit);
    return base > 0.0 && std::isfinite (base) ? base : 120.0;
}

double minSpanOf (const Timing& timing, int timeMode) noexcept
{
    double span = 1.0;
    if (timeMode != (int) TimeMode::seconds)
        span = timing.quarters > 0.0 ? 1.0 / timing.quarters : 1.0;
    else
        span = timing.seconds > 0.0 ? 0.25 / timing.seconds : 1.0;
    // A slot shorter than one quarter, or than 0.25 s, would ask for a span above 1, so the whole
    // clip is then the smallest window.
    return std::clamp (span, 1e-6, 1.0);
}

double snapStepOf (const Timing& timing, int timeMode, const Snap& snap) noexcept
{
    if (timeMode == (int) TimeMode::seconds)
    {
        // Row 0 is off. Half a second in a 4 second slot gives a step of 0.125.
        static constexpr std::array<double, 5> seconds { 0.0, 1.0, 0.5, 0.25, 0.1 };
        const auto value = seconds[(std::size_t) std::clamp (snap.seconds, 0, 4)];
        return timing.seconds > 0.0 ? value / timing.seconds : 0.0;
    }

    if (snap.musical < 1 || snap.musical > 6)
        return 0.0;

    auto value = timing.barQuarters;
    // A whole-bar step ignores triplet and dotted. For the finer steps triplet wins when both are
    // set: an eighth of 0.5 quarters becomes 1/3.
    if (snap.musical > 1)
    {
        value = std::ldexp (1.0, 2 - snap.musical); // 1, 0.5, 0.25, 0.125, 0.0625 quarter notes
        if (snap.triplet)
            value *= 2.0 / 3.0;
        else if (snap.dotted)
            value *= 1.5;
    }
    return value > 0.0 && timing.quarters > 0.0 ? value / timing.quarters : 0.0;
}

double snapTo (double x, double step, bool bypass) noexcept
{
    if (! std::isfinite (x))
        x = 0.0;
    if (! bypass && step > 0.0 && std::isfinite (step))
        x = std::round (x / step) * step;
    // Rounding can pass the end: x 1 with step 0.6 rounds to 1.2, which is held to 1.
    return std::clamp (x, 0.0, 1.0);
}

Window clampWindow (double start, double end, double minSpan) noexcept
{
    const auto lowest = std::clamp (std::isfinite (minSpan) ? minSpan : 1.0, 1e-6, 1.0);
    auto span = end - start;
    span = std::clamp (std::isfinite (span) ? span : 1.0, lowest, 1.0);
    // The span is settled before the start, so a window past the edge slides back without
    // shrinking: 0.9..1.3 becomes 0.6..1.
    const auto from = std::clamp (std::isfinite (start) ? start : 0.0, 0.0, 1.0 - span);
    return { from, from + span };
}

Window zoomWindow (const Window& window, double factor, double centreX, double minSpan) noexcept
{
    if (! std::isfinite (factor) || factor <= 0.0 || ! std::isfinite (centreX))
        return window;
    const auto oldSpan = window.end - window.start;
    const auto lowest = std::clamp (std::isfinite (minSpan) ? minSpan : 1.0, 1e-6, 1.0);
    const auto span = std::clamp (oldSpan / factor, lowest, 1.0);
    // The centre's share of the old window is applied to the new span. Zooming 0..1 by 2 about
    // 0.25 gives 0.125..0.625; near the edges clampWindow may shift the result, and the centre
    // then moves.
    const auto f = oldSpan > 0.0 ? (centreX - window.start) / oldSpan : 0.5;
    const auto start = centreX - f * span;
    return clampWindow (start, start + span, lowest);
}

double pasteScaleOf (const Timing& timing, double clipboardQuarters, double clipboardSeconds) noexcept
{
    // Quarters come first so that a musical paste keeps its note lengths across tempos: 4 quarters
    // pasted into 16 scale by 0.25. When either side lacks quarters, seconds decide.
    if (clipboardQuarters > 0.0 && timing.quarters > 0.0)
        return clipboardQuarters / timing.quarters;
    if (clipboardSeconds > 0.0 && timing.seconds > 0.0)
        return clipboardSeconds / timing.seconds;
    return 1.0;
}

juce::String positionTextOf (double x, const Timing& timing, int timeMode)
{
    if (timeMode == (int) TimeMode::seconds)
        return juce::String (x * timing.seconds, 2) + " s";

    const auto at = x * timing.quarters;
    // The 1e-9 keeps a position a hair below a line from naming the bar or beat before it. In 4/4,
    // 5.5 quarters read "Bar 2  Beat 2".
    const auto bar = std::floor (at / timing.barQuarters + 1e-9) + 1.0;
    const auto beat = std::floor ((at - (bar - 1.0) * timing.barQuarters) / timing.beatQuarters + 1e-9) + 1.0;
    return "Bar " + juce::String ((juce::int64) bar) + "  Beat " + juce::String ((juce::int64) beat);
}

} // namespace vlm::timing
