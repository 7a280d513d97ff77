/*
 * Starts from the defaults and overwrites a field only when the host's value passes its check,
 * with position and bar length settled before the bar start that may be derived from them.
 */
#include "engine/HostTransport.h"

#include <cmath>

namespace vlm
{

HostTransport hostTransportOf (const juce::Optional<juce::AudioPlayHead::PositionInfo>& info) noexcept
{
    HostTransport t;

    if (! info.hasValue())
        return t;

    if (const auto bpm = info->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm >= 1.0)
        t.tempo = *bpm;

    const auto ppq = info->getPpqPosition();
    const bool hasPosition = ppq.hasValue() && std::isfinite (*ppq);

    if (hasPosition)
        t.position = *ppq;

    t.playing = info->getIsPlaying() && hasPosition;

    // For 6/8 this gives 6 * 4 / 8 = 3 quarter notes.
    if (const auto sig = info->getTimeSignature(); sig.hasValue() && sig->numerator >= 1 && sig->denominator >= 1)
        t.quartersPerBar = static_cast<double> (sig->numerator) * 4.0 / static_cast<double> (sig->denominator);

    // The fallback assumes bars counted from position 0: at 7.5 with 3 quarters per bar, floor
    // (2.5) * 3 gives 6.
    if (const auto bar = info->getPpqPositionOfLastBarStart(); bar.hasValue() && std::isfinite (*bar))
        t.barStart = *bar;
    else
        t.barStart = std::floor (t.position / t.quartersPerBar) * t.quartersPerBar;

    return t;
}

} // namespace vlm
