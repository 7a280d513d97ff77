#pragma once

#include "engine/ClipTimeMap.h"
#include "model/DrawnClip.h"
#include "model/SlotTypes.h"

namespace vlm
{

// The pure arithmetic behind a slot's tempo curve: fitting the editor's range to a curve,
// re-basing a curve on a new Tempo value, and a slot's length in seconds. No locks, no
// allocation; any thread. The processor adds the slot mutex, the stores and the undo session.

/** The default range of the tempo editor, as shares of the slot's tempo. */
inline constexpr TempoRange kDefaultTempoRange {};

/** The narrowest range the editor shows. */
inline constexpr double kMinTempoRangeSpan = 0.05;

/** The Tempo field's limits (BPM): a re-based Tempo never leaves them. */
inline constexpr double kMinSlotTempo = 10.0;
inline constexpr double kMaxSlotTempo = 600.0;

/** Re-basing moves the Tempo field only when it changes by at least this much (BPM). */
inline constexpr double kTempoChangeThreshold = 0.005;

/** Fits a range to the shares of a curve's points in use: a bound that is not finite takes its
    default, the range widens to hold every share and 1, stays within the share limits (1/60 to
    60), spans at most 60 to 1 (giving way only to hold the curve) and at least 0.05. Shares that
    are not numbers are ignored.
*/
TempoRange fitTempoRange (TempoRange range, const DrawnClip& curve) noexcept;

/** A curve re-based on the Tempo of its first point. */
struct RebasedTempo
{
    DrawnClip curve;     ///< first share 1 when re-based; not yet sanitised
    double base = 0.0;   ///< the Tempo (BPM) that share 1 now stands for
    TempoRange range {}; ///< scaled with the shares; not yet fitted
};

/** Moves the tempo of the curve's first point into the base: the first point's tempo (share x
    `base`, rounded to 0.01 BPM) becomes the new base, held to 10..600 and to what keeps every
    later point's share within 1/60..60; later shares and the range are divided by the base's
    ratio, so the absolute tempo along the curve stays. Nothing is re-based for fewer than 2
    points, a `base` that is not a positive finite number, or a first share that is not finite.
    When the base moves by less than 0.005 BPM, only the first share becomes 1.
*/
RebasedTempo rebaseTempo (const DrawnClip& curve, double base, TempoRange range) noexcept;

/** What a slot's length depends on. */
struct SlotLength
{
    int timeMode = 2;          ///< 0 Seconds, 1 Beats, 2 Bars
    double duration = 2.0;     ///< in the mode's unit
    double slotTempo = 120.0;  ///< the slot's own Tempo (BPM), in beat units per minute
    bool followsHost = false;  ///< Tempo Source "MainStage"
    double hostTempo = 0.0;    ///< the host's tempo in quarter notes per minute; 0 when unknown
    double beatQuarters = 1.0; ///< quarter notes per beat unit
    double barQuarters = 4.0;  ///< quarter notes per bar of the slot's time signature
};

/** A slot's length in seconds, at least 0.01. The slot plays at the host's tempo (converted to
    its beat unit) when it follows the host and the host's tempo is usable (finite, 1 to 10000
    quarter notes per minute), else at its own tempo; a tempo that is not a positive finite number
    counts as 120, a Duration below 0 (or not a number) as 0. In Beats and Bars the tempo curve's
    time map, when it holds at least one piece, stretches the length by its total time (60 for a
    constant share of 1); Seconds ignore the curve.
*/
double slotSeconds (const SlotLength& length, const fwk::dsp::ClipTimeMap& map) noexcept;

} // namespace vlm
