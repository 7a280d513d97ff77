#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace vlm
{

/** The process-wide token bucket of unspaced port output: about 1400 channel messages a second
    in the long run, bursts of up to 1200. Shared by the audio threads of every copy; every change
    is a single atomic operation.
*/
class PortBudget
{
public:
    static constexpr int64_t kCap = 1200000;
    static constexpr int64_t kFloor = -300000; ///< how far a held message's flush may overdraw
    static constexpr int64_t kPerMessage = 1000;
    static constexpr int64_t kPerPacket = 2000; ///< a System Exclusive packet
    static constexpr uint64_t kPerMillisecond = 1400;

    /** Adds the tokens of the time since the last refill (at most 60 s of it). The first refill
        only records the time. Concurrent refills count each stretch of time once. */
    void refill (uint64_t nowNs) noexcept
    {
        auto old = lastNs.load (std::memory_order_relaxed);

        if (nowNs <= old || ! lastNs.compare_exchange_strong (old, nowNs, std::memory_order_acq_rel))
            return;

        if (old == 0)
            return;

        const auto elapsed = std::min<uint64_t> (nowNs - old, 60000000000ull);
        const auto add = (int64_t) (elapsed * kPerMillisecond / 1000000);

        if (tokens.fetch_add (add, std::memory_order_acq_rel) + add > kCap)
            tokens.store (kCap, std::memory_order_relaxed);
    }

    /** Takes `cost` tokens when at least that many are there. */
    bool take (int64_t cost) noexcept { return takeAbove (cost, cost); }

    /** Takes `cost` tokens unless that would leave fewer than kFloor. */
    bool takeOverdrawn (int64_t cost) noexcept { return takeAbove (cost, kFloor + cost); }

    int64_t available() const noexcept { return tokens.load (std::memory_order_relaxed); }
    uint64_t lastRefillNs() const noexcept { return lastNs.load (std::memory_order_relaxed); }

private:
    bool takeAbove (int64_t cost, int64_t least) noexcept
    {
        auto t = tokens.load (std::memory_order_relaxed);

        while (t >= least)
            if (tokens.compare_exchange_weak (t, t - cost, std::memory_order_acq_rel))
                return true;

        return false;
    }

    std::atomic<int64_t> tokens { kCap };
    std::atomic<uint64_t> lastNs { 0 };
};

} // namespace vlm
