/*
 * Times the playback of a drawn curve, and the building and reading of a tempo map. Drawings come
 * from a seeded random generator and are sanitized before use. The playback cases lay one out in
 * an AutomationClip once, untimed; a ClipPlayer then begins it and advances step by step until
 * playing turns false. The tempo cases fill a ClipTimeMap, timing either that work or look-ups at
 * rising times.
 */
#include "engine/AutomationClip.h"
#include "engine/ClipPlayer.h"
#include "engine/TempoMap.h"
#include "model/DrawnClip.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace
{
// Points are added in random x order, so callers must sanitize the result first. A fixed seed
// repeats the same drawing, which keeps runs comparable.
vlm::DrawnClip randomDrawing (std::size_t points, float low, float high, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f), value (low, high), bend (-0.95f, 0.95f);
    std::uniform_int_distribution<int> shape (0, 7);

    vlm::DrawnClip clip;

    for (std::size_t i = 0; i < points; ++i)
    {
        const auto windowed = unit (rng) < 0.25f;
        // Braced values are evaluated left to right, so the draws from rng keep a fixed order.
        clip.add ({ unit (rng), value (rng), static_cast<std::uint8_t> (shape (rng)), bend (rng),
                    windowed ? 0.2f : 0.0f, windowed ? 0.7f : 1.0f });
    }

    return clip;
}

// One whole pass of a voice over a 256-point drawing: every step of the move, found and taken.
void clipPlayerWalksDrawing (benchmark::State& state)
{
    auto drawing = randomDrawing (256, 0.0f, 127.0f, 7);
    vlm::sanitize (drawing);

    fwk::dsp::AutomationClip clip;
    vlm::layOutDrawing (drawing, 10.0, false, clip);

    if (state.range (0) != 0)
        vlm::rescaleToFourteenBit (clip);

    auto player = std::make_unique<fwk::dsp::ClipPlayer>();
    player->samplesPerUnit = 48000.0;
    std::int64_t steps = 0;

    for (auto _ : state)
    {
        // The pass below ends with playing false, so without a new begin later iterations would
        // time an empty loop.
        player->begin (clip, 0);

        while (player->playing)
        {
            benchmark::DoNotOptimize (player->level);
            player->advance();
            ++steps;
        }
    }

    state.counters["steps/pass"] = static_cast<double> (steps) / static_cast<double> (state.iterations());
    state.counters["steps/s"] = benchmark::Counter (static_cast<double> (steps), benchmark::Counter::kIsRate);
}

// The same drawing played block by block as a voice does, 512-sample blocks at 48 kHz.
void clipPlayerRendersBlocks (benchmark::State& state)
{
    auto drawing = randomDrawing (256, 0.0f, 127.0f, 7);
    vlm::sanitize (drawing);

    fwk::dsp::AutomationClip clip;
    vlm::layOutDrawing (drawing, 10.0, false, clip);

    auto player = std::make_unique<fwk::dsp::ClipPlayer>();
    player->samplesPerUnit = 48000.0;
    const std::int64_t block = 512;
    std::int64_t blocks = 0;

    for (auto _ : state)
    {
        player->begin (clip, 0);

        // A block in which no step falls still counts, as in real playback.
        for (std::int64_t start = 0; player->playing; start += block, ++blocks)
        {
            if (player->stepSample < start)
                player->catchUp (start);

            // The block's end is exclusive: with start 0, a step at sample 511 is taken now and
            // one at 512 in the next block.
            while (player->playing && player->stepSample < start + block)
            {
                benchmark::DoNotOptimize (player->level);
                player->advance();
            }
        }
    }

    state.counters["blocks/s"] = benchmark::Counter (static_cast<double> (blocks), benchmark::Counter::kIsRate);
}

void buildTempoMapOf64Points (benchmark::State& state)
{
    auto tempo = randomDrawing (64, 0.25f, 4.0f, 11);
    vlm::sanitizeTempo (tempo);

    fwk::dsp::ClipTimeMap map;

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (vlm::buildTempoMap (tempo, map));
        // Makes the compiler treat the map's memory as read, so its writes cannot be dropped.
        benchmark::ClobberMemory();
    }

    state.counters["knots"] = static_cast<double> (map.count);
}

void timeMapLookUpsAlongAMove (benchmark::State& state)
{
    auto tempo = randomDrawing (64, 0.25f, 4.0f, 11);
    vlm::sanitizeTempo (tempo);

    fwk::dsp::ClipTimeMap map;
    vlm::buildTempoMap (tempo, map);
    const auto total = map.totalTime();

    for (auto _ : state)
    {
        // One hint serves a whole pass; the next pass goes back to time 0 and starts with a new
        // one.
        fwk::dsp::ClipTimeMap::Hint hint;

        for (int i = 0; i < 1024; ++i)
            benchmark::DoNotOptimize (map.positionAt (total * i / 1024.0, hint));
    }

    state.SetItemsProcessed (state.iterations() * 1024);
}
} // namespace

BENCHMARK (clipPlayerWalksDrawing)->Arg (0)->Arg (1)->ArgName ("fourteenBit");
BENCHMARK (clipPlayerRendersBlocks);
BENCHMARK (buildTempoMapOf64Points);
BENCHMARK (timeMapLookUpsAlongAMove);

BENCHMARK_MAIN();
