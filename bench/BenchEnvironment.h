#pragma once

#include "platform/Paths.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace vlm::bench
{

/** JUCE initialised for the benchmark program, with every per-user path moved into a temporary
    folder so that a benchmark never touches the user's own settings or log. */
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

/** True for a brief run (VELMORA_BENCH_SECONDS below one second, as CI sets it to prove that
    every benchmark still runs): benchmarks whose set-up outweighs their timed part then set up
    a small case of the same shape, so the run's cost stays in proportion to what it checks. */
inline bool briefRun()
{
    const char* text = std::getenv ("VELMORA_BENCH_SECONDS");
    return text != nullptr && std::atof (text) < 1.0;
}

/** The program's environment while its benchmarks run (made by VELMORA_BENCH_MAIN). */
inline Environment*& current()
{
    static Environment* env = nullptr;
    return env;
}

inline Environment& environment()
{
    jassert (current() != nullptr);
    return *current();
}

/** Runs the program's benchmarks inside one environment that ends before main returns: JUCE's
    shutdown must not run after the static objects it relies on have gone.
*/
inline int runBenchmarks (int argc, char** argv)
{
    {
        Environment env;
        current() = &env;
        ::benchmark::Initialize (&argc, argv);

        if (::benchmark::ReportUnrecognizedArguments (argc, argv))
            return 1;

        ::benchmark::RunSpecifiedBenchmarks();
        ::benchmark::Shutdown();
        current() = nullptr;
    }

    return 0;
}

} // namespace vlm::bench

#define VELMORA_BENCH_MAIN()                                                                                           \
    int main (int argc, char** argv)                                                                                   \
    {                                                                                                                  \
        return vlm::bench::runBenchmarks (argc, argv);                                                                 \
    }
