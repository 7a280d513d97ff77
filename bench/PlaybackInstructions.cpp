// Counts the instructions each block of a dense-move case takes, where wall time cannot be
// trusted (a machine shared with other work). Plays the case block by block; run under callgrind
// (bench/count-instructions.sh does), it collects only inside the blocks and dumps each block's
// count on its own, so that the restart and first blocks show beside the steady ones. Outside
// callgrind it just plays.
//
//   playback_instructions --list
//   playback_instructions CASE [BLOCKS]   (default: two ramps and 8 blocks of a third)
//   playback_instructions --first CASE [COPIES]
//
// --first (not under callgrind) looks at the first block of a run on its own, where wall time
// and instructions disagree: for each of COPIES fresh copies (default 8, all kept alive so that
// none reuses another's memory) the wall and thread CPU time and the page faults of the thread in
// its first block and in the second, then the first block of one more copy after the caches were
// filled with other data, and the first block of that copy again after preparing it for a rate a
// hair away (the same starts, on memory it has used). The first copy also runs the render code
// for the first time.

#include "BenchEnvironment.h"
#include "DenseMoves.h"

#include <valgrind/callgrind.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
using vlm::bench::DenseMove;

std::vector<DenseMove> everyCase()
{
    std::vector<DenseMove> cases;

    for (const auto& move : vlm::bench::denseMoves())
        cases.push_back (move);

    for (const auto& move : vlm::bench::drawnMoves())
        cases.push_back (move);

    return cases;
}

/** One block, counted alone: collection is on only in here, and the count is dumped after it. */
[[gnu::noinline]] void countedBlock (VlmProcessor& copy, const DenseMove& move, int index, juce::MidiBuffer& midi)
{
    CALLGRIND_TOGGLE_COLLECT;
    vlm::bench::playDenseBlock (copy, move, index, midi);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS;
}

/** What one block cost the calling thread: wall and CPU microseconds, minor and major faults. */
struct BlockCost
{
    double wallMicros = 0.0, cpuMicros = 0.0;
    long minorFaults = 0, majorFaults = 0;
};

double threadCpuMicros()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec * 1.0e6 + (double) now.tv_nsec * 1.0e-3;
}

BlockCost measuredBlock (VlmProcessor& copy, const DenseMove& move, int index, juce::MidiBuffer& midi)
{
    rusage before {}, after {};
    getrusage (RUSAGE_THREAD, &before);
    const auto cpu = threadCpuMicros();
    const auto started = std::chrono::steady_clock::now();
    vlm::bench::playDenseBlock (copy, move, index, midi);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - started;
    BlockCost cost;
    cost.cpuMicros = threadCpuMicros() - cpu;
    cost.wallMicros = took.count();
    getrusage (RUSAGE_THREAD, &after);
    cost.minorFaults = after.ru_minflt - before.ru_minflt;
    cost.majorFaults = after.ru_majflt - before.ru_majflt;
    return cost;
}

/** Writes and reads 64 MB of other data, so that none of a copy's memory stays in the caches. */
void evictCaches()
{
    static std::vector<uint64_t> junk (size_t { 8 } << 20, 1);
    uint64_t sum = 0;

    for (auto& word : junk)
        sum += ++word;

    benchmark::DoNotOptimize (sum);
}

int probeFirstBlocks (const DenseMove& move, int copies)
{
    const auto blockMicros = move.block / move.rate * 1.0e6;
    std::vector<std::unique_ptr<VlmProcessor>> kept;
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);

    const auto print = [&] (const char* what, int copy, const BlockCost& first, const BlockCost& second)
    {
        std::printf ("%-8s copy %d: first block %7.1f us (%5.1f %%), cpu %7.1f us, faults %ld minor %ld major; "
                     "second %6.1f us (%5.1f %%), faults %ld\n",
                     what, copy, first.wallMicros, first.wallMicros / blockMicros * 100.0, first.cpuMicros,
                     first.minorFaults, first.majorFaults, second.wallMicros, second.wallMicros / blockMicros * 100.0,
                     second.minorFaults);
    };

    for (int c = 0; c < copies; ++c)
    {
        kept.push_back (vlm::bench::makeDenseCopy (move));
        const auto first = measuredBlock (*kept.back(), move, 0, midi);
        const auto second = measuredBlock (*kept.back(), move, 1, midi);
        print (c == 0 ? "cold" : "fresh", c, first, second);
    }

    kept.push_back (vlm::bench::makeDenseCopy (move));
    evictCaches();
    const auto first = measuredBlock (*kept.back(), move, 0, midi);
    const auto second = measuredBlock (*kept.back(), move, 1, midi);
    print ("evicted", copies, first, second);

    // The same starts once more on memory the copy has used: prepared for a rate a hair away, no
    // voice can keep the nodes it timed, so every one times its drawing's nodes again.
    kept.back()->prepareToPlay (move.rate * (1.0 + 1.0e-9), move.block);
    const auto again = measuredBlock (*kept.back(), move, 0, midi);
    const auto afterAgain = measuredBlock (*kept.back(), move, 1, midi);
    print ("again", copies, again, afterAgain);
    return 0;
}

int run (int argc, char** argv)
{
    const auto cases = everyCase();

    if (argc < 2 || std::string (argv[1]) == "--list")
    {
        for (const auto& move : cases)
            std::printf ("%s\n", move.name().c_str());

        return argc < 2 ? 1 : 0;
    }

    const bool probe = std::string (argv[1]) == "--first" && argc > 2;
    const char* wanted = probe ? argv[2] : argv[1];

    for (const auto& move : cases)
    {
        if (move.name() != wanted)
            continue;

        if (probe)
            return probeFirstBlocks (move, argc > 3 ? std::max (1, std::atoi (argv[3])) : 8);
    }

    for (const auto& move : cases)
    {
        if (move.name() != argv[1])
            continue;

        const int blocks = argc > 2 ? std::atoi (argv[2]) : move.blocksPerRamp() * 2 + 8;
        auto copy = vlm::bench::makeDenseCopy (move);
        juce::MidiBuffer midi;
        midi.ensureSize (1 << 16);

        // Which blocks restart every voice, for the summary.
        std::printf ("blocks %d ramp %d block_us %.3f\n", blocks, move.blocksPerRamp(), move.block / move.rate * 1.0e6);

        for (int b = 0; b < blocks; ++b)
            countedBlock (*copy, move, b, midi);

        return 0;
    }

    std::fprintf (stderr, "no case %s (--list names them)\n", wanted);
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    vlm::bench::Environment env;
    vlm::bench::current() = &env;
    const int result = run (argc, argv);
    vlm::bench::current() = nullptr;
    return result;
}
