#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

namespace vlm::test
{

/** Runs `first` on the calling thread and `second` on a thread of its own, released together for
    each of `rounds` rounds, and `check` once both sides of a round are done; returns how many
    rounds failed their check. Each round one side or the other waits a few spins first (up to
    `sweep`), so that the second side's start slides from before the first side's steps to after
    them rather than always landing at the same point. Both sides spin while they wait: a sleeping
    side would rarely meet the other. */
inline int offsetOf (int round, int sweep) noexcept
{
    return (int) (((int64_t) round * 7919) % (2 * sweep + 1)) - sweep;
}

inline void spinFor (int spins) noexcept
{
    std::atomic<int> counter { 0 };
    while (counter.fetch_add (1, std::memory_order_relaxed) < spins)
    {
    }
}

template <typename First, typename Second, typename Check>
int interleave (int rounds, int sweep, First&& first, Second&& second, Check&& check)
{
    std::atomic<int> released { -1 };
    std::atomic<int> finished { -1 };

    std::thread other (
        [&]
        {
            for (int round = 0; round < rounds; ++round)
            {
                while (released.load (std::memory_order_acquire) < round)
                    std::this_thread::yield();

                spinFor (std::max (0, offsetOf (round, sweep)));
                second (round);
                finished.store (round, std::memory_order_release);
            }
        });

    int failures = 0;
    for (int round = 0; round < rounds; ++round)
    {
        released.store (round, std::memory_order_release);
        spinFor (std::max (0, -offsetOf (round, sweep)));
        first (round);

        while (finished.load (std::memory_order_acquire) < round)
            std::this_thread::yield();

        if (! check (round))
            ++failures;
    }

    other.join();
    return failures;
}

} // namespace vlm::test
