// libFuzzer entry: arbitrary bytes as a saved state (scripts/fuzz.sh builds and runs it).

#include "StateFuzzing.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    static const juce::ScopedJuceInitialiser_GUI juce;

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
    static vlm::test::StateFuzzing fuzzing;
    if (! fuzzing.feed (data, size))
        __builtin_trap(); // a refused state changed the copy
    return 0;
}
