// Counts the instructions each block of a dense-move case takes, where wall time cannot be
// trusted (a machine shared with other work). Plays the case block by block; run under callgrind
// (bench/count-instructions.sh does), it collects only inside the blocks and dumps each block's
// count on its own, so that the restart and first blocks show beside the steady ones. Outside
// callgrind it just plays.
//
//   playback_instructions --list
//   playback_instructions CASE [BLOCKS]   (default: two ramps and 8 blocks of a third)

#include "BenchEnvironment.h"
#include "DenseMoves.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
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

int run (int argc, char** argv)
{
    const auto cases = everyCase();

    if (argc < 2 || std::string (argv[1]) == "--list")
    {
        for (const auto& move : cases)
            std::printf ("%s\n", move.name().c_str());

        return argc < 2 ? 1 : 0;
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

    std::fprintf (stderr, "no case %s (--list names them)\n", argv[1]);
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
