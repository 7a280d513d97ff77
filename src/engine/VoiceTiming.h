#pragma once

#include "engine/ClipTimeMap.h"

namespace vlm
{

/** How long one voice's move lasts and how its clip maps onto samples. */
struct VoiceTiming
{
    bool musical = false;        ///< beats or bars
    double baseTempo = 0.0;      ///< quarter notes per minute
    double length = 0.0;         ///< in seconds, or quarter notes when musical
    double lengthSeconds = 0.0;  ///< at least 10 ms
    double lengthQuarters = 0.0; ///< 0 in seconds mode
    double samplesPerUnit = 0.0; ///< per second or per quarter note; 0 when unusable
};

/** The timing of a slot's move: time mode 0 seconds, 1 beats, 2 bars; `duration` in the mode's
    unit; `beatQuarters` and `barQuarters` quarter notes per beat and per bar. The beat tempo is
    the host's (converted to beats) when the slot follows it and the host tempo is usable, else
    the slot's own, and 120 when that is not positive. Pure; audio thread safe.
*/
VoiceTiming voiceTimingOf (int timeMode, double duration, double beatQuarters, double barQuarters,
                           double hostQuarterTempo, bool followsHost, double slotTempo, double sampleRate) noexcept;

/** Samples per unit of map time for a move under a finished tempo-curve map (its total time
    becomes the move's length, at least 10 ms); 0 when unusable. Pure.
*/
double samplesPerMapUnitOf (const VoiceTiming& timing, const fwk::dsp::ClipTimeMap& map, double sampleRate) noexcept;

} // namespace vlm
