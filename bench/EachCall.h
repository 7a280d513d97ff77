#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace vlm::bench
{

/** Runs `prepare` untimed and times `call` alone, once per iteration; reports the calls' median,
    99th percentile and worst time in microseconds as counters. */
template <typename Prepare, typename Call> void timeEachCall (benchmark::State& state, Prepare prepare, Call call)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    micros.reserve (1 << 16);
    for (auto _ : state)
    {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const auto began = Clock::now();
        call();
        micros.push_back (std::chrono::duration<double, std::micro> (Clock::now() - began).count());
    }
    if (micros.empty())
        return;
    std::sort (micros.begin(), micros.end());
    const auto at = [&] (double share)
    { return micros[static_cast<size_t> (static_cast<double> (micros.size() - 1) * share)]; };
    state.counters["median_us"] = at (0.5);
    state.counters["p99_us"] = at (0.99);
    state.counters["worst_us"] = micros.back();
}

} // namespace vlm::bench
