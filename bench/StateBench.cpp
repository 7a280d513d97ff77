// The host's save and restore of a full 256-slot copy: each alone, both together, a restore
// that changes nothing (hosts and validators restore once per parameter) and one that must
// undo a change (the whole state read and applied again). Every timing is
// reported as median, 90th percentile and worst over its repetitions; the blob's size as a
// counter.

#include "BenchEnvironment.h"
#include "processor/FullCopy.h"

#include <benchmark/benchmark.h>

namespace
{
using vlm::bench::environment;

/** One full copy for the whole program. */
VlmProcessor& fullCopy()
{
    static auto copy = []
    {
        environment();
        auto p = vlm::test::makeCopy();
        juce::Random random (4101);
        vlm::test::fillEveryPart (*p, random);
        return p;
    }();
    return *copy;
}

juce::MemoryBlock saved()
{
    juce::MemoryBlock block;
    fullCopy().getStateInformation (block);
    return block;
}

void Save (benchmark::State& state)
{
    auto& p = fullCopy();
    juce::MemoryBlock block;
    for (auto _ : state)
    {
        p.getStateInformation (block);
        benchmark::DoNotOptimize (block.getData());
    }
    state.counters["blob_KB"] = (double) block.getSize() / 1024.0;
}

void RestoreUnchanged (benchmark::State& state)
{
    auto& p = fullCopy();
    const auto block = saved();
    for (auto _ : state)
        p.setStateInformation (block.getData(), (int) block.getSize());
    state.counters["blob_KB"] = (double) block.getSize() / 1024.0;
}

/** Changes one value of the copy outside the timing, so that a restore has something to undo. */
void changeUntimed (benchmark::State& state, VlmProcessor& p, float& cc)
{
    state.PauseTiming();
    cc = cc < 100.0f ? cc + 1.0f : 0.0f;
    p.setParam (0, vlm::Field::cc, cc);
    state.ResumeTiming();
}

/** The same bytes once the copy has changed: the whole state is read and applied again. */
void RestoreAfterAChange (benchmark::State& state)
{
    auto& p = fullCopy();
    const auto block = saved();
    float cc = 0.0f;
    for (auto _ : state)
    {
        changeUntimed (state, p, cc);
        p.setStateInformation (block.getData(), (int) block.getSize());
    }
    state.counters["blob_KB"] = (double) block.getSize() / 1024.0;
}

void RestoreIntoFreshCopy (benchmark::State& state)
{
    const auto block = saved();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto fresh = vlm::test::makeCopy();
        state.ResumeTiming();
        fresh->setStateInformation (block.getData(), (int) block.getSize());
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}

void SaveAndRestore (benchmark::State& state)
{
    auto& p = fullCopy();
    juce::MemoryBlock block;
    for (auto _ : state)
    {
        p.getStateInformation (block);
        p.setStateInformation (block.getData(), (int) block.getSize());
    }
    state.counters["blob_KB"] = (double) block.getSize() / 1024.0;
}

/** A copy that was restored keeps the slot data it read in its parameter state; its saves are
    the ones a host makes of a concert it opened. */
void SaveAfterARestore (benchmark::State& state)
{
    auto& p = fullCopy();
    const auto block = saved();
    p.setParam (0, vlm::Field::cc, 1.0f);
    p.setStateInformation (block.getData(), (int) block.getSize());
    Save (state);
}

/** A save and a restore that must read and apply the whole state again. */
void SaveAndFullRestore (benchmark::State& state)
{
    auto& p = fullCopy();
    juce::MemoryBlock block;
    float cc = 0.0f;
    for (auto _ : state)
    {
        p.getStateInformation (block);
        changeUntimed (state, p, cc);
        p.setStateInformation (block.getData(), (int) block.getSize());
    }
    state.counters["blob_KB"] = (double) block.getSize() / 1024.0;
}

double percentile (const std::vector<double>& v, double q)
{
    auto sorted = v;
    std::sort (sorted.begin(), sorted.end());
    return sorted.empty() ? 0.0 : sorted[(size_t) std::min ((double) sorted.size() - 1.0, q * (double) sorted.size())];
}

template <typename Bench> void registered (const char* name, Bench bench)
{
    benchmark::RegisterBenchmark (name, bench)
        ->Unit (benchmark::kMillisecond)
        ->Iterations (1)
        ->Repetitions (vlm::bench::briefRun() ? 2 : 30)
        ->ReportAggregatesOnly (true)
        ->ComputeStatistics ("p90", [] (const std::vector<double>& v) { return percentile (v, 0.9); })
        ->ComputeStatistics ("worst",
                             [] (const std::vector<double>& v) { return *std::max_element (v.begin(), v.end()); });
}
} // namespace

int main (int argc, char** argv)
{
    registered ("Save", Save);
    registered ("RestoreUnchanged", RestoreUnchanged);
    registered ("RestoreAfterAChange", RestoreAfterAChange);
    registered ("RestoreIntoFreshCopy", RestoreIntoFreshCopy);
    registered ("SaveAndRestore", SaveAndRestore);
    registered ("SaveAfterARestore", SaveAfterARestore);
    registered ("SaveAndFullRestore", SaveAndFullRestore);
    return vlm::bench::runBenchmarks (argc, argv);
}
