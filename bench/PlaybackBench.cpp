// What one block of a copy costs, as a share of that block: idle with 256 slots, the dense-move
// cases at 48 kHz in 64-sample blocks (1.333 ms of audio), every voice restarted at the end of its
// ramp, and the drawn cases (every slot a 256-point drawing) also at 44.1 kHz in 32-sample blocks
// (0.726 ms). Each case reports the per-block distribution: median, p99 and worst block in
// percent, of wall time and, beside it, of the thread's own CPU time: a block's wall time also
// holds the time the thread was not running at all (preempted, or a virtual machine's CPU not
// scheduled by its host), which the CPU figures leave out, so the two tell our work from the
// machine's stalls. The first block and the restart blocks (every voice ends and begins again)
// are reported on their own as well.
// VELMORA_BENCH_SECONDS sets the audio played per case (default 3; CI plays a little);
// VELMORA_BENCH_REPEATS plays each case that many times afresh and keeps each block's best time,
// which leaves out most preemption on a loaded machine (default 1). For counts immune to load,
// see bench/count-instructions.sh.

#include "BenchEnvironment.h"
#include "DenseMoves.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{
using vlm::bench::DenseMove;

double secondsPerCase()
{
    if (const char* text = std::getenv ("VELMORA_BENCH_SECONDS"))
        return std::max (0.01, std::atof (text));

    return 3.0;
}

int repeatsPerCase()
{
    if (const char* text = std::getenv ("VELMORA_BENCH_REPEATS"))
        return std::clamp (std::atoi (text), 1, 100);

    return 1;
}

/** The share of a block of `blockMicros` at the given quantile of the sorted block times. */
double shareAt (const std::vector<double>& sortedMicros, double quantile, double blockMicros)
{
    if (sortedMicros.empty())
        return 0.0;

    const auto index = (size_t) std::min ((double) sortedMicros.size() - 1.0, quantile * (double) sortedMicros.size());
    return sortedMicros[index] / blockMicros * 100.0;
}

/** CPU time the calling thread has used, in microseconds. */
double threadCpuMicros()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec * 1.0e6 + (double) now.tv_nsec * 1.0e-3;
}

/** Each block's time over `repeats` plays of the case from a fresh copy: the best of them. */
struct BlockTimes
{
    std::vector<double> wall, cpu;
    int64_t events = 0;
};

BlockTimes timeBlocks (const DenseMove& move, int blocks, int repeats)
{
    BlockTimes best;
    best.wall.assign ((size_t) blocks, 1.0e300);
    best.cpu.assign ((size_t) blocks, 1.0e300);
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);

    for (int r = 0; r < repeats; ++r)
    {
        auto copy = vlm::bench::makeDenseCopy (move);

        for (int b = 0; b < blocks; ++b)
        {
            const auto cpuStarted = threadCpuMicros();
            const auto started = std::chrono::steady_clock::now();
            vlm::bench::playDenseBlock (*copy, move, b, midi);
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - started;
            const auto i = (size_t) b;
            best.cpu[i] = std::min (best.cpu[i], threadCpuMicros() - cpuStarted);
            best.wall[i] = std::min (best.wall[i], took.count());

            if (r == 0)
                best.events += midi.getNumEvents();
        }
    }

    return best;
}

/** Plays the case block by block, timing each, and reports the distribution. */
void playCase (benchmark::State& state, const DenseMove& move)
{
    vlm::bench::environment();
    const auto blockMicros = move.block / move.rate * 1.0e6;
    const int blocks = std::max (1, (int) (secondsPerCase() * move.rate / move.block));
    BlockTimes times;

    for (auto _ : state)
        times = timeBlocks (move, blocks, repeatsPerCase());

    // The first block and the restart blocks (every voice ends and begins again) on their own.
    const auto ramp = std::max (1, move.blocksPerRamp());
    double restartWorst = 0.0;

    for (int b = ramp; b < blocks; b += ramp)
        restartWorst = std::max (restartWorst, times.wall[(size_t) b]);

    state.counters["first_%"] = times.wall.front() / blockMicros * 100.0;
    state.counters["restart_worst_%"] = restartWorst / blockMicros * 100.0;

    std::sort (times.wall.begin(), times.wall.end());
    state.counters["median_%"] = shareAt (times.wall, 0.5, blockMicros);
    state.counters["p99_%"] = shareAt (times.wall, 0.99, blockMicros);
    state.counters["worst_%"] = shareAt (times.wall, 1.0, blockMicros);
    std::sort (times.cpu.begin(), times.cpu.end());
    state.counters["cpu_median_%"] = shareAt (times.cpu, 0.5, blockMicros);
    state.counters["cpu_p99_%"] = shareAt (times.cpu, 0.99, blockMicros);
    state.counters["cpu_worst_%"] = shareAt (times.cpu, 1.0, blockMicros);
    state.counters["events_per_block"] = (double) times.events / (double) std::max (blocks, 1);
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
    const auto add = [] (const DenseMove& move)
    {
        benchmark::RegisterBenchmark (move.name().c_str(), [move] (benchmark::State& state) { playCase (state, move); })
            ->Iterations (1)
            ->Unit (benchmark::kMillisecond);
    };

    for (const auto& move : vlm::bench::denseMoves())
        add (move);

    for (const auto& move : vlm::bench::drawnMoves())
        add (move);

    return true;
}();
} // namespace

VELMORA_BENCH_MAIN()
