#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vlm
{

/** The host's transport as one block sees it, with every missing or unusable value replaced. */
struct HostTransport
{
    double tempo = 0.0;          ///< quarter notes per minute; 0 when unknown
    bool playing = false;        ///< the host plays and gives a position
    double position = 0.0;       ///< in quarter notes
    double barStart = 0.0;       ///< quarter-note position of the current bar's start
    double quartersPerBar = 4.0; ///< numerator * 4 / denominator
};

/** Reads the host's position. A tempo that is not finite or below 1 BPM, and a position or bar
    start that is not finite, count as absent: a host that reports nonsense must not stretch a
    move to infinity or put a grid line at NaN. Without a position the host counts as stopped;
    without a bar start the bar is found from the position. Without `info`: 0, stopped, 0, 0, 4.
    Pure, allocation-free; audio thread.
*/
HostTransport hostTransportOf (const juce::Optional<juce::AudioPlayHead::PositionInfo>& info) noexcept;

} // namespace vlm
