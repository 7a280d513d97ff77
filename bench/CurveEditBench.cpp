// What the curve editor's heaviest edits cost: simplify over a noisy full drawing, a 128-point
// paste, and one drag step of 255 selected points. A drag step runs once per mouse event, so the
// counters give each call's median, 99th percentile and worst time in microseconds against a
// 60 Hz frame of 16 667 us.

#include "curve_editor/Edits.h"
#include "curve_editor/Shapes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

/** A drawing of `points` points at even steps around a slow sine, with noise of +-3. */
vlm::DrawnClip noisyDrawing (int points = 256)
{
    std::mt19937 rng (11);
    std::uniform_real_distribution<float> noise (-3.0f, 3.0f);
    vlm::DrawnClip clip;

    for (int i = 0; i < points; ++i)
    {
        const auto x = (float) i / (float) (points - 1);
        clip.add ({ x, std::clamp (64.0f + 50.0f * std::sin (x * 6.28f) + noise (rng), 0.0f, 127.0f) });
    }

    return clip;
}

/** Times each call of `step` and reports the distribution of the calls in microseconds. */
template <typename Step> void timeEachCall (benchmark::State& state, Step step)
{
    std::vector<double> micros;
    micros.reserve (1 << 16);

    for (auto _ : state)
    {
        const auto began = Clock::now();
        step();
        micros.push_back (std::chrono::duration<double, std::micro> (Clock::now() - began).count());
    }

    std::sort (micros.begin(), micros.end());
    const auto at = [&] (double share) { return micros[(std::size_t) ((double) (micros.size() - 1) * share)]; };
    state.counters["median_us"] = at (0.5);
    state.counters["p99_us"] = at (0.99);
    state.counters["worst_us"] = micros.back();
}

void simplifyNoisyDrawing (benchmark::State& state)
{
    const auto source = noisyDrawing();
    vlm::edits::Points all;
    all.set();
    int removed = 0;

    timeEachCall (state,
                  [&]
                  {
                      auto clip = source;
                      removed = vlm::edits::simplify (clip, all, (double) state.range (0));
                      benchmark::DoNotOptimize (clip);
                  });

    state.counters["removed"] = removed;
}

void pasteFragment (benchmark::State& state)
{
    // 120 points leave room for the 128 pasted over 0.3..0.7.
    const auto source = noisyDrawing (120);
    const auto fragment = vlm::shapes::make (vlm::shapes::Shape::saw, 0.4, 10.0f, 120.0f, 64);
    vlm::edits::PasteResult result;

    timeEachCall (state,
                  [&]
                  {
                      auto clip = source;
                      result = vlm::edits::pasteAt (clip, fragment, 0.3, 1.0);
                      benchmark::DoNotOptimize (clip);
                  });

    state.counters["fragment_points"] = (double) fragment.size();
    state.counters["pasted"] = result.status == vlm::edits::PasteStatus::pasted ? 1 : 0;
}

void dragStep (benchmark::State& state)
{
    const auto source = noisyDrawing();
    vlm::edits::Points selection;
    for (int i = 1; i < 256; ++i)
        selection.set ((std::size_t) i);

    vlm::DrawnClip out;
    double dy = 0.0;

    timeEachCall (state,
                  [&]
                  {
                      dy = dy > 20.0 ? -20.0 : dy + 0.5;
                      benchmark::DoNotOptimize (vlm::edits::moveSelection (out, source, selection, 0.0, dy, 128));
                      benchmark::DoNotOptimize (out);
                  });
}

BENCHMARK (simplifyNoisyDrawing)->Arg (1)->Arg (4)->Unit (benchmark::kMicrosecond);
BENCHMARK (pasteFragment)->Unit (benchmark::kMicrosecond);
BENCHMARK (dragStep)->Unit (benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
