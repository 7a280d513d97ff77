/*
 * Steps clocks that move only when told to, and checks that delayed calls and ticks run in time
 * order, each seeing the time at which it was due and not the end of the step.
 */
#include "platform/WatchClocks.h"

#include <gtest/gtest.h>

using namespace vlm;

TEST (InMemoryWatchClocks, DelayedCallsAndTicksRunInTimeOrderAtTheirMoment)
{
    platform::InMemoryWatchClocks clocks;
    const auto start = clocks.steadyNs();
    std::vector<std::pair<std::string, int64_t>> seen;
    auto ticker = clocks.makeTicker ([&] { seen.emplace_back ("tick", (clocks.steadyNs() - start) / 1'000'000); });
    ticker->startHz (4);
    clocks.after (100, [&] { seen.emplace_back ("a", (clocks.steadyNs() - start) / 1'000'000); });
    clocks.after (250, [&] { seen.emplace_back ("b", (clocks.steadyNs() - start) / 1'000'000); });
    clocks.advanceMs (520);
    // A 4 Hz ticker is due every 250 ms. At 250 the delayed call b is due too and runs first,
    // although the ticker was started earlier.
    const std::vector<std::pair<std::string, int64_t>> expected {
        { "a", 100 }, { "b", 250 }, { "tick", 250 }, { "tick", 500 }
    };
    EXPECT_EQ (seen, expected);
    EXPECT_EQ (clocks.steadyNs() - start, 520'000'000);

    ticker->startHz (30);
    seen.clear();
    clocks.advanceMs (100);
    // Ticks at 30 Hz are about 33 ms apart, so three fit into 100 ms.
    EXPECT_EQ (seen.size(), 3u);
    ticker->stop();
    EXPECT_EQ (ticker->hz(), 0);
    clocks.advanceMs (1000);
    EXPECT_EQ (seen.size(), 3u);
}

TEST (InMemoryWatchClocks, TheMillisecondCounterWraps)
{
    platform::InMemoryWatchClocks clocks;
    clocks.setCounter (0xFFFFFF00u);
    EXPECT_EQ (clocks.millisecondCounter(), 0xFFFFFF00u);
    clocks.advanceMs (0x200);
    // 0xFFFFFF00 plus 0x200 is 0x100000100, of which 32 bits keep 0x100.
    EXPECT_EQ (clocks.millisecondCounter(), 0x100u);
    EXPECT_EQ (clocks.millisecondCounter() - 0xFFFFFF00u, 0x200u); // the unsigned difference stays right
}
