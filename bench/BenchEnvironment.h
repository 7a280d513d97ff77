#pragma once

#include "platform/Paths.h"

#include <juce_events/juce_events.h>

namespace vlm::bench
{

/** JUCE initialised once for the benchmark program, with every per-user path moved into a
    temporary folder so that a benchmark never touches the user's own settings or log. */
struct Environment
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("velmora-bench-" + juce::Uuid().toString());

    Environment() { vlm::platform::overrideRoot (root); }
    ~Environment()
    {
        vlm::platform::overrideRoot ({});
        root.deleteRecursively();
    }
};

/** Made on first use, kept for the program's life. */
inline Environment& environment()
{
    static Environment env;
    return env;
}

} // namespace vlm::bench
