// libFuzzer entry: arbitrary bytes as a saved state (scripts/fuzz.sh builds and runs it).

#include "StateFuzzing.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // JUCE and the copy live until the process ends and are never torn down: libFuzzer leaves
    // through exit(), where a static initialiser would shut JUCE down after JUCE's own statics
    // are gone (a double free in DeletedAtShutdown).
    new juce::ScopedJuceInitialiser_GUI();

    // Seeds for an empty corpus folder, written once when the script asks for them.
    if (const char* folder = std::getenv ("VELMORA_FUZZ_SEEDS"))
    {
        int n = 0;
        for (const auto& seed : vlm::test::StateFuzzing::seeds())
            juce::File (folder)
                .getChildFile ("seed-" + juce::String (n++) + ".state")
                .replaceWithData (seed.getData(), seed.getSize());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Every eighth refused blob is checked for having changed nothing (the corpus test checks all).
    static auto& fuzzing = *new vlm::test::StateFuzzing (8);
    if (! fuzzing.feed (data, size))
        __builtin_trap(); // a refused state changed the copy
    return 0;
}
