// What fitting a finished pencil stroke costs: a stroke across 2,000 pixel columns in each pencil
// mode (steps and lines on a 1/64 grid, smooth and freehand with a drawing's full budget). Fitting
// runs once per release, so each call is set against a 60 Hz frame of 16 667 us; the counters give
// the calls' median, 99th percentile and worst time in microseconds.

#include "EachCall.h"

#include "curve_editor/Strokes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
/** A wavering hand-drawn stroke over 2,000 columns of the whole clip. */
std::vector<vlm::edits::StrokeSample> handStroke()
{
    constexpr int columns = 2000;
    std::mt19937 rng (5);
    std::normal_distribution<double> tremble (0.0, 0.6);
    std::vector<vlm::edits::StrokeSample> samples;
    samples.reserve (columns);
    for (int i = 0; i < columns; ++i)
    {
        const auto x = (i + 0.5) / columns;
        const auto v = 64.0 + 45.0 * std::sin (x * 6.2832 * 3.0) + 10.0 * std::sin (x * 41.0) + tremble (rng);
        samples.push_back ({ x, std::clamp (v, 0.0, 127.0) });
    }
    return samples;
}

template <typename Fit> void fitStroke (benchmark::State& state, Fit fit)
{
    const auto samples = handStroke();
    std::size_t points = 0;
    vlm::bench::timeEachCall (
        state, [] {},
        [&]
        {
            const auto stroke = fit (samples);
            points = stroke.points.size();
            benchmark::DoNotOptimize (stroke);
        });
    state.counters["points"] = (double) points;
}

void freehand (benchmark::State& state)
{
    fitStroke (state, [] (const auto& s) { return vlm::edits::thinStroke (s, 254, 1.0); });
}

void smooth (benchmark::State& state)
{
    fitStroke (state, [] (const auto& s) { return vlm::edits::smoothStroke (s, 254, 2.0); });
}

void linesOnTheGrid (benchmark::State& state)
{
    fitStroke (state, [] (const auto& s) { return vlm::edits::lineStroke (s, 1.0 / 64.0); });
}

void stepsOnTheGrid (benchmark::State& state)
{
    fitStroke (state, [] (const auto& s) { return vlm::edits::stepStroke (s, 1.0 / 64.0); });
}

BENCHMARK (freehand)->Unit (benchmark::kMicrosecond);
BENCHMARK (smooth)->Unit (benchmark::kMicrosecond);
BENCHMARK (linesOnTheGrid)->Unit (benchmark::kMicrosecond);
BENCHMARK (stepsOnTheGrid)->Unit (benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
