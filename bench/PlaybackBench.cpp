// What one block of a copy costs at 48 kHz in 64-sample blocks (1.333 ms of audio), as a share of
// that block: idle with 256 slots, and the dense-move cases, every voice restarted at the end of
// its ramp. Each case reports the per-block distribution: median, p99 and worst block in percent,
// of wall time and, beside it, of the thread's own CPU time: a block's wall time also holds the
// time the thread was not running at all (preempted, or a virtual machine's CPU not scheduled by
// its host), which the CPU figures leave out, so the two tell our work from the machine's stalls.
// VELMORA_BENCH_SECONDS sets the audio played per case (default 3; CI plays a little).

#include "BenchEnvironment.h"
#include "DenseMoves.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <vector>

namespace
{
using vlm::bench::DenseMove;
using vlm::bench::kDenseBlock;
using vlm::bench::kDenseRate;

constexpr double kBlockMicroseconds = kDenseBlock / kDenseRate * 1.0e6;

double secondsPerCase()
{
    if (const char* text = std::getenv ("VELMORA_BENCH_SECONDS"))
        return std::max (0.01, std::atof (text));

    return 3.0;
}

/** The share of the block's duration at the given quantile of the sorted block times. */
double shareAt (const std::vector<double>& sortedMicros, double quantile)
{
    if (sortedMicros.empty())
        return 0.0;

    const auto index = (size_t) std::min ((double) sortedMicros.size() - 1.0, quantile * (double) sortedMicros.size());
    return sortedMicros[index] / kBlockMicroseconds * 100.0;
}

/** CPU time the calling thread has used, in microseconds. */
double threadCpuMicros()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec * 1.0e6 + (double) now.tv_nsec * 1.0e-3;
}

/** Plays the case block by block, timing each, and reports the distribution. */
void playCase (benchmark::State& state, const DenseMove& move)
{
    vlm::bench::environment();
    auto copy = vlm::bench::makeDenseCopy (move);
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);

    const int blocks = std::max (1, (int) (secondsPerCase() * kDenseRate / kDenseBlock));
    std::vector<double> micros, cpuMicros;
    micros.reserve ((size_t) blocks);
    cpuMicros.reserve ((size_t) blocks);
    int64_t events = 0;

    for (auto _ : state)
    {
        micros.clear();
        cpuMicros.clear();

        for (int b = 0; b < blocks; ++b)
        {
            const auto cpuStarted = threadCpuMicros();
            const auto started = std::chrono::steady_clock::now();
            vlm::bench::playDenseBlock (*copy, move, b, midi);
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - started;
            cpuMicros.push_back (threadCpuMicros() - cpuStarted);
            micros.push_back (took.count());
            events += midi.getNumEvents();
        }
    }

    std::sort (micros.begin(), micros.end());
    state.counters["median_%"] = shareAt (micros, 0.5);
    state.counters["p99_%"] = shareAt (micros, 0.99);
    state.counters["worst_%"] = shareAt (micros, 1.0);
    std::sort (cpuMicros.begin(), cpuMicros.end());
    state.counters["cpu_median_%"] = shareAt (cpuMicros, 0.5);
    state.counters["cpu_p99_%"] = shareAt (cpuMicros, 0.99);
    state.counters["cpu_worst_%"] = shareAt (cpuMicros, 1.0);
    state.counters["events_per_block"] = (double) events / (double) std::max (blocks, 1);
}

void IdleCopyOf256Slots (benchmark::State& state)
{
    DenseMove idle;
    idle.voices = 0; // every slot off: nothing plays
    playCase (state, idle);
}
BENCHMARK (IdleCopyOf256Slots)->Iterations (1)->Unit (benchmark::kMillisecond);

const bool registered = []
{
    for (const auto& move : vlm::bench::denseMoves())
        benchmark::RegisterBenchmark (move.name().c_str(), [move] (benchmark::State& state) { playCase (state, move); })
            ->Iterations (1)
            ->Unit (benchmark::kMillisecond);

    return true;
}();
} // namespace

VELMORA_BENCH_MAIN()
