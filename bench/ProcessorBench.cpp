// What a copy costs to make: the first copy of a process (which also builds the parameter
// parameter descriptions and the process-wide services) and each further copy, with the heap a copy adds.

#include "BenchEnvironment.h"
#include "processor/VlmProcessor.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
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
        state.counters["object_MB"] = (double) sizeof (VlmProcessor) / 1.0e6;
        benchmark::DoNotOptimize (copy.get());
    }
}
BENCHMARK (FirstCopy)->Iterations (1)->Unit (benchmark::kMillisecond);

void FurtherCopy (benchmark::State& state)
{
    environment();
    std::unique_ptr<juce::AudioProcessor> first (createPluginFilter());
    size_t added = 0;
    for (auto _ : state)
    {
        const auto before = heapInUse();
        std::unique_ptr<juce::AudioProcessor> copy (createPluginFilter());
        added = heapInUse() - before;
        benchmark::DoNotOptimize (copy.get());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = (double) added / 1.0e6;
}
BENCHMARK (FurtherCopy)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
