#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace vlm::bench
{

/** Reports the median, 99th percentile and worst of `values` as the counters prefix + "median_"
    + unit, prefix + "p99_" + unit and prefix + "worst_" + unit. Nothing when there are none. */
inline void reportSpread (benchmark::State& state, std::vector<double> values, const std::string& prefix,
                          const std::string& unit)
{
    if (values.empty())
        return;
    std::sort (values.begin(), values.end());
    const auto at = [&] (double share)
    { return values[static_cast<size_t> (static_cast<double> (values.size() - 1) * share)]; };
    state.counters[prefix + "median_" + unit] = at (0.5);
    state.counters[prefix + "p99_" + unit] = at (0.99);
    state.counters[prefix + "worst_" + unit] = values.back();
}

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
    reportSpread (state, std::move (micros), {}, "us");
}

} // namespace vlm::bench
