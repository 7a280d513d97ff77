#pragma once

#include "model/Fields.h"

#include "engine/ClipTimeMap.h"
#include "model/HostTempo.h"

namespace vlm
{

/** The shortest move, in seconds. */
constexpr double kMinMoveSeconds = 0.01;

/** How long a move lasts and how its clip maps onto samples. */
struct ClipTiming
{
    bool musical = false;        ///< beats or bars
    double baseTempo = 0.0;      ///< quarter notes per minute
    double length = 0.0;         ///< in the clip's unit: seconds, or quarter notes when musical
    double lengthSeconds = 0.0;  ///< at least kMinMoveSeconds
    double lengthQuarters = 0.0; ///< 0 in seconds mode
    double samplesPerUnit = 0.0; ///< samples per second or per quarter note; 0 when unusable
};

/** The timing of a move: `duration` in the mode's unit, `beatQuarters` quarter notes per beat,
    `barQuarters` per bar, `beatTempo` beats per minute as `playedBeatTempo` gives it (not positive
    or not finite counts as 120). Moves shorter than 10 ms are lengthened to 10 ms. Pure.
*/
ClipTiming clipTimingOf (TimeMode mode, double duration, double beatQuarters, double barQuarters, double beatTempo,
                         double sampleRate) noexcept;

/** Samples per unit of map time for a move that follows a finished tempo-curve map: the map's
    total time becomes the move's length; a move that would last less than 10 ms is stretched to
    10 ms. 0 when the timing or sample rate is unusable.
*/
double samplesPerMapUnitOf (const ClipTiming& timing, const fwk::dsp::ClipTimeMap& map, double sampleRate) noexcept;

/** The same for a map whose whole time is `mapTotalTime` (a voice's copy of the map). */
double samplesPerMapUnitOf (const ClipTiming& timing, double mapTotalTime, double sampleRate) noexcept;

} // namespace vlm
