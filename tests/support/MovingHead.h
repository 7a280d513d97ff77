#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vlm::test
{

/** A host transport that plays in 4/4 at a tempo and position the test moves on by hand. */
struct MovingHead : juce::AudioPlayHead
{
    double tempo = 120.0;
    double position = 0.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (tempo);
        info.setPpqPosition (position);
        info.setIsPlaying (true);
        info.setTimeSignature (TimeSignature { 4, 4 });
        return info;
    }
};

} // namespace vlm::test
