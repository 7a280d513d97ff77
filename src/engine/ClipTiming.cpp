/*
 * Turns a move's duration, tempo and sample rate into seconds, quarter notes and samples per unit,
 * holding every move to the 10 ms minimum. clipTimingOf replaces unusable inputs with defaults,
 * and samplesPerMapUnitOf then uses its result to scale a map's time onto the move. Both report an
 * unusable scale as 0.
 */
#include "engine/ClipTiming.h"

#include <cmath>

namespace vlm
{

namespace
{
bool isPositiveFinite (double v) noexcept
{
    return v > 0.0 && std::isfinite (v);
}
} // namespace

ClipTiming clipTimingOf (TimeMode mode, double duration, double beatQuarters, double barQuarters, double beatTempo,
                         double sampleRate) noexcept
{
    ClipTiming t;

    const auto b = isPositiveFinite (beatQuarters) ? beatQuarters : 1.0;
    const auto tempo = isPositiveFinite (beatTempo) ? beatTempo : kFallbackTempo;
    const auto d = isPositiveFinite (duration) ? duration : 0.0;

    // 120 beats per minute with 1.5 quarter notes per beat is 180 quarter notes per minute.
    t.baseTempo = tempo * b;
    t.musical = mode != TimeMode::seconds;

    if (! t.musical)
    {
        t.length = d;
        t.lengthSeconds = d;
        t.samplesPerUnit = sampleRate;

        if (! (t.lengthSeconds >= kMinMoveSeconds))
            t.length = t.lengthSeconds = kMinMoveSeconds;
    }
    else
    {
        const auto q = mode == TimeMode::beats ? b : (isPositiveFinite (barQuarters) ? barQuarters : 4.0);
        t.lengthQuarters = d * q;
        // Two bars of 4 quarter notes at 120 are 8 quarter notes and 4 s; at 48000 Hz each quarter
        // note takes 24000 samples.
        t.lengthSeconds = 60.0 * t.lengthQuarters / t.baseTempo;
        t.samplesPerUnit = 60.0 * sampleRate / t.baseTempo;

        if (! (t.lengthSeconds >= kMinMoveSeconds))
        {
            // Keep the quarter-note length in proportion; from nothing, take 10 ms at the tempo.
            if (t.lengthQuarters > 0.0 && t.lengthSeconds > 0.0)
                t.lengthQuarters *= kMinMoveSeconds / t.lengthSeconds;
            else
                t.lengthQuarters = t.baseTempo * kMinMoveSeconds / 60.0;

            t.lengthSeconds = kMinMoveSeconds;
        }

        t.length = t.lengthQuarters;
    }

    if (! isPositiveFinite (sampleRate) || ! isPositiveFinite (t.baseTempo) || ! isPositiveFinite (t.samplesPerUnit))
        t.samplesPerUnit = 0.0;

    return t;
}

double samplesPerMapUnitOf (const ClipTiming& timing, const fwk::dsp::ClipTimeMap& map, double sampleRate) noexcept
{
    return samplesPerMapUnitOf (timing, map.totalTime(), sampleRate);
}

double samplesPerMapUnitOf (const ClipTiming& timing, double mapTotalTime, double sampleRate) noexcept
{
    if (! isPositiveFinite (sampleRate) || ! isPositiveFinite (timing.baseTempo))
        return 0.0;

    // With 8 quarter notes at 120 and 48000 Hz this is 3200, so a map time of 60 spans 192000
    // samples, or 4 s. In seconds mode lengthQuarters is 0 and so is the result.
    auto perMapUnit = sampleRate * timing.lengthQuarters / timing.baseTempo;
    const auto seconds = mapTotalTime * timing.lengthQuarters / timing.baseTempo;

    // A 5 ms move doubles the factor.
    if (seconds > 0.0 && seconds < kMinMoveSeconds)
        perMapUnit *= kMinMoveSeconds / seconds;

    return isPositiveFinite (perMapUnit) ? perMapUnit : 0.0;
}

} // namespace vlm
