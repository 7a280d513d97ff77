#pragma once

#include "consoles/Targets.h"

#include <juce_core/juce_core.h>

#include <span>

namespace vlm::desks
{

/** What one target puts on the wire, as one English sentence beginning "Sends": "Sends CC 20 on
    MIDI channel 1.". Empty for a kind that has no sentence (pitch bend). Note names follow the
    middle-C setting. Message thread (allocates). */
juce::String sendsOfTarget (const Target& target);

/** The sends sentence of the first valid pick on the console at its MIDI channel; with several
    picks it starts with their count: "2 controls. The first sends CC 20 …". Empty for no picks
    or a first pick the console does not have. */
juce::String sendsOfPicks (const Desk& desk, int channel, std::span<const Pick> picks);

} // namespace vlm::desks
