// libFuzzer entry for one reader of outside input; the build compiles it once per harness with
// VELMORA_FUZZ_HARNESS naming it (scripts/fuzz.sh builds and runs them).

#include "OutsideFuzzing.h"

#include <juce_events/juce_events.h>

#include <cstring>

namespace
{
bool (*harness) (const uint8_t*, size_t) = nullptr;
juce::ScopedJuceInitialiser_GUI* framework = nullptr; // reachable, so the leak check at exit passes it
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // JUCE lives until the process ends: libFuzzer leaves through exit(), where tearing JUCE down
    // after its own statics are gone would fail.
    framework = new juce::ScopedJuceInitialiser_GUI();
    for (const auto& h : vlm::test::fuzz::harnesses())
        if (std::strcmp (h.name, VELMORA_FUZZ_HARNESS) == 0)
            harness = h.run;
    if (harness == nullptr)
        __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (! harness (data, size))
        __builtin_trap(); // the reader broke one of its promises
    return 0;
}
