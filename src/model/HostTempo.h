#pragma once

namespace vlm
{

/** Host tempos (quarter notes per minute) outside 1..10000, or not finite, count as absent: a
    transport that reports nonsense must not stretch a move to years or to infinity.
*/
constexpr double kMinHostTempo = 1.0;
constexpr double kMaxHostTempo = 10000.0;

/** The tempo a slot uses when its own Tempo field holds nothing usable. */
constexpr double kFallbackTempo = 120.0;

/** True for a host tempo that can be followed: finite, at least 1 and below 10000. */
bool isUsableHostTempo (double quarterTempo) noexcept;

/** The beat tempo a slot plays at: the host's tempo converted to the slot's beat unit
    (`beatQuarters` quarter notes per beat) when the slot follows the host and the host tempo is
    usable, else the slot's own tempo. Pure.
*/
double playedBeatTempo (double hostQuarterTempo, bool followsHost, double slotTempo, double beatQuarters) noexcept;

} // namespace vlm
