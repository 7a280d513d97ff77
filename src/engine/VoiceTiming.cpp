// A thin adapter over the clip-timing helpers, which keep their own time-mode enumeration: this
// file includes them alone so that the scheduler need not see both enumerations at once.

#include "engine/VoiceTiming.h"

#include "engine/ClipTiming.h"

namespace vlm
{

namespace
{
    ClipTiming asClipTiming (const VoiceTiming& t) noexcept
    {
        ClipTiming c;
        c.musical = t.musical;
        c.baseTempo = t.baseTempo;
        c.length = t.length;
        c.lengthSeconds = t.lengthSeconds;
        c.lengthQuarters = t.lengthQuarters;
        c.samplesPerUnit = t.samplesPerUnit;
        return c;
    }
} // namespace

VoiceTiming voiceTimingOf (int timeMode, double duration, double beatQuarters, double barQuarters,
                           double hostQuarterTempo, bool followsHost, double slotTempo, double sampleRate) noexcept
{
    const auto mode = timeMode == 1 ? TimeMode::beats : (timeMode == 2 ? TimeMode::bars : TimeMode::seconds);
    const auto beatTempo = playedBeatTempo (hostQuarterTempo, followsHost, slotTempo, beatQuarters);
    const auto c = clipTimingOf (mode, duration, beatQuarters, barQuarters, beatTempo, sampleRate);

    VoiceTiming t;
    t.musical = c.musical;
    t.baseTempo = c.baseTempo;
    t.length = c.length;
    t.lengthSeconds = c.lengthSeconds;
    t.lengthQuarters = c.lengthQuarters;
    t.samplesPerUnit = c.samplesPerUnit;
    return t;
}

double samplesPerMapUnitOf (const VoiceTiming& timing, const fwk::dsp::ClipTimeMap& map, double sampleRate) noexcept
{
    return samplesPerMapUnitOf (asClipTiming (timing), map, sampleRate);
}

} // namespace vlm
