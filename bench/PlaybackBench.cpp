// What one block of a copy costs at 48 kHz in 64-sample blocks (1.333 ms of audio): idle with 256
// slots, 128 voices of 7-bit ramps, and 128 voices of 14-bit ramps that overflow the strip's
// byte budget. "share_%" is the block's processing time as a share of its duration.

#include "BenchEnvironment.h"
#include "processor/VlmProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
constexpr int kBlock = 64;
constexpr double kRate = 48000.0;
constexpr double kBlockSeconds = kBlock / kRate;

using vlm::bench::environment;

/** A copy with `slots` enabled slots, all started by note 60: 1-second CC ramps of `kind` on
    distinct controls, sent down the strip.
*/
std::unique_ptr<VlmProcessor> makeCopy (int slots, int kind)
{
    environment();
    std::unique_ptr<VlmProcessor> copy (dynamic_cast<VlmProcessor*> (createPluginFilter()));
    copy->setSlotCount (256);
    copy->setOutput (vlm::Output::downTheStrip);
    copy->setThru (vlm::Thru::none);

    for (int slot = 0; slot < 256; ++slot)
    {
        copy->setParam (slot, vlm::Field::on, slot < slots ? 1.0f : 0.0f);
        copy->setParam (slot, vlm::Field::note, 60.0f);
        copy->setParam (slot, vlm::Field::cc, (float) (slot % 128));
        copy->setParam (slot, vlm::Field::ch, (float) (1 + slot / 128));
        copy->setParam (slot, vlm::Field::start, 0.0f);
        copy->setParam (slot, vlm::Field::end, 127.0f);
        copy->setParam (slot, vlm::Field::mode, 0.0f);
        copy->setParam (slot, vlm::Field::len, 1.0f);
        copy->setParam (slot, vlm::Field::curve, 0.0f);
        copy->setParam (slot, vlm::Field::msg, (float) kind);
    }

    copy->prepareToPlay (kRate, kBlock);
    return copy;
}

/** Plays blocks; every second (750 blocks) note 60 restarts every slot, so the voices never end. */
void playBlocks (benchmark::State& state, VlmProcessor& copy, bool press)
{
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);
    float* noChannels[1] = {};
    const uint8_t on[] { 0x90, 60, 100 };
    int block = 0;
    int64_t events = 0;
    const auto started = std::chrono::steady_clock::now();

    for (auto _ : state)
    {
        midi.clear();

        if (press && block % 750 == 0)
            midi.addEvent (on, 3, 0);

        juce::AudioBuffer<float> audio (noChannels, 0, kBlock);
        copy.processBlock (audio, midi);
        events += midi.getNumEvents();
        ++block;
    }

    state.counters["voices"] = copy.getScheduler().activeCount();
    state.counters["events_per_block"] = (double) events / (double) std::max (block, 1);
    // Seconds of processing per second of audio, in percent: the block's share of its duration.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    state.counters["share_%"] = elapsed.count() / (double) std::max (block, 1) / kBlockSeconds * 100.0;
}

void IdleCopyOf256Slots (benchmark::State& state)
{
    auto copy = makeCopy (256, 0);
    playBlocks (state, *copy, false);
}
BENCHMARK (IdleCopyOf256Slots);

void Voices128SevenBitRamps (benchmark::State& state)
{
    auto copy = makeCopy (128, 0);
    playBlocks (state, *copy, true);
}
BENCHMARK (Voices128SevenBitRamps);

void Voices128FourteenBitRampsOverTheStripBudget (benchmark::State& state)
{
    auto copy = makeCopy (128, 1);
    playBlocks (state, *copy, true);
}
BENCHMARK (Voices128FourteenBitRampsOverTheStripBudget);
} // namespace

BENCHMARK_MAIN();
