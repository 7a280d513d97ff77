// What a copy costs to make: the first copy of a process (which also builds the parameter
// descriptions and the process-wide services), and what 1, 10 and 50 further copies add to the
// heap and to the resident memory, per copy, fresh or holding one 256-point drawing (a copy's
// voices take room for the largest drawing its slots hold). The heap figure already holds the
// object itself; "object_MB" shows how much of it that is.

#include "BenchEnvironment.h"
#include "processor/VlmProcessor.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <vector>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/** Resident bytes of the process, from /proc/self/statm. */
size_t residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (size_t) sysconf (_SC_PAGESIZE);
}

using vlm::bench::environment;

void FirstCopy (benchmark::State& state)
{
    environment();
    for (auto _ : state)
    {
        // Only the very first iteration is a true first copy; one iteration is all that runs.
        const auto before = heapInUse();
        std::unique_ptr<juce::AudioProcessor> copy (createPluginFilter());
        state.counters["heap_MB"] = (double) (heapInUse() - before) / 1.0e6;
        benchmark::DoNotOptimize (copy.get());
    }
}
BENCHMARK (FirstCopy)->Iterations (1)->Unit (benchmark::kMillisecond);

vlm::DrawnClip fullDrawing()
{
    vlm::DrawnClip clip;
    for (int i = 0; i < 256; ++i)
        clip.add ({ (float) i / 255.0f, (float) ((i * 37) % 128), (uint8_t) (i % 8) });
    return clip;
}

/** Makes `state.range (0)` copies beside a first one and reports what each adds on average; with
    `state.range (1)` each copy's first slot holds a 256-point drawing. */
void FurtherCopies (benchmark::State& state)
{
    environment();
    const auto count = (size_t) state.range (0);
    const bool drawn = state.range (1) != 0;
    const auto drawing = fullDrawing();
    std::unique_ptr<juce::AudioProcessor> first (createPluginFilter());
    double heapPerCopy = 0.0, residentPerCopy = 0.0;

    for (auto _ : state)
    {
        std::vector<std::unique_ptr<juce::AudioProcessor>> copies;
        copies.reserve (count);
        const auto heapBefore = heapInUse();
        const auto residentBefore = residentBytes();

        for (size_t i = 0; i < count; ++i)
        {
            copies.emplace_back (createPluginFilter());

            if (drawn)
                static_cast<VlmProcessor*> (copies.back().get())->setDrawn (0, drawing);
        }

        heapPerCopy = (double) (heapInUse() - heapBefore) / (double) count;
        residentPerCopy = ((double) residentBytes() - (double) residentBefore) / (double) count;
        benchmark::DoNotOptimize (copies.data());

        state.PauseTiming();
        copies.clear();
        state.ResumeTiming();
    }

    state.counters["heap_MB_per_copy"] = heapPerCopy / 1.0e6;
    state.counters["resident_MB_per_copy"] = residentPerCopy / 1.0e6;
    state.counters["object_MB"] = (double) sizeof (VlmProcessor) / 1.0e6;
}
BENCHMARK (FurtherCopies)
    ->ArgNames ({ "copies", "drawing" })
    ->ArgsProduct ({ vlm::bench::briefRun() ? std::vector<int64_t> { 1, 2 } : std::vector<int64_t> { 1, 10, 50 },
                     { 0, 1 } })
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);
} // namespace

VELMORA_BENCH_MAIN()
