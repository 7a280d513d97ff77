#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace vlm
{

/** What a copy's output status is made from, read at one moment. */
struct OutputFacts
{
    bool toConsole = false;  // a console is followed and a slot's main target is one of its controls
    bool sendsToDesk = true; // this device controls the console (per-user setting)
    int queueRoute = 0;      // 0 the shared port, 1 the copy's own output port, 2 the console's port
    int output = 0;          // the Output parameter: 0 port, 1 down the strip, 2 both
    bool hasPort = false;    // the copy holds the shared port
    bool portOpen = false;   // its send thread runs
    juce::String portStatus; // its status sentence

    // This copy's route as the shared port sees it.
    juce::String label;
    bool found = false;
    bool ambiguous = false;
    int32_t sameNameCount = 0;
    bool destinationFound = false;
};

/** The sentence the editor shows for where the copy's messages go. Pure. */
juce::String outputStatusOf (const OutputFacts& facts);

/** Whether the copy's messages reach a destination now. Pure. */
bool outputLiveOf (const OutputFacts& facts);

} // namespace vlm
