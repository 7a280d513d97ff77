// What the editor waits for when it undoes and redoes the removal of 128 slots that carry
// drawings and tempo curves, and when it moves 255 slots as one block. Each must stay well under
// one frame of the editor's 30 Hz timer (33 ms). Per operation: median, p99 and worst, in ms.

#include "BenchEnvironment.h"
#include "processor/VlmProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
using Clock = std::chrono::steady_clock;

/** A copy of 256 slots, each with a drawing of 256 points, a tempo curve of 64 points, a fan of
    8 targets, a trigger-note set and a name. */
std::unique_ptr<VlmProcessor> makeFullCopy()
{
    vlm::bench::environment();
    std::unique_ptr<VlmProcessor> copy (dynamic_cast<VlmProcessor*> (createPluginFilter()));
    copy->setSlotCount (256);

    for (int slot = 0; slot < 256; ++slot)
    {
        vlm::SlotCopy s = copy->copyOfSlot (slot);
        for (size_t i = 0; i < vlm::DrawnClip::kMaxPoints; ++i)
            s.drawing.add ({ (float) i / 255.0f, (float) ((i * 7 + (size_t) slot) % 128), 1 });
        for (size_t i = 0; i < vlm::kMaxTempoPoints; ++i)
            s.tempo.add ({ (float) i / 63.0f, 0.5f + (float) ((i + (size_t) slot) % 16) * 0.1f, 0 });
        s.fan.count = 8;
        for (int i = 0; i < 8; ++i)
            s.fan.targets[(size_t) i] = { (slot + i) % 128, slot * 8 + i };
        s.notes.add (slot % 64);
        s.notes.add (64 + slot % 64);
        s.name = "Slot " + juce::String (slot + 1);
        copy->putSlot (slot, s, 0);
    }
    return copy;
}

/** Milliseconds of one call. */
template <typename Call> double timed (Call&& call)
{
    const auto start = Clock::now();
    call();
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

void report (benchmark::State& state, const std::string& what, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort (ms.begin(), ms.end());
    const auto at = [&] (double q)
    { return ms[std::min (ms.size() - 1, (size_t) (q * (double) (ms.size() - 1) + 0.5))]; };
    state.counters[what + "median_ms"] = at (0.5);
    state.counters[what + "p99_ms"] = at (0.99);
    state.counters[what + "worst_ms"] = ms.back();
}

void UndoAndRedoOfRemoving128Slots (benchmark::State& state)
{
    auto copy = makeFullCopy();
    std::vector<int> everyOther;
    for (int slot = 0; slot < 256; slot += 2)
        everyOther.push_back (slot);
    copy->removeSlots (everyOther);

    std::vector<double> undoMs, redoMs;
    for (auto _ : state)
    {
        const auto undo = timed ([&] { benchmark::DoNotOptimize (copy->undo()); });
        const auto redo = timed ([&] { benchmark::DoNotOptimize (copy->redo()); });
        undoMs.push_back (undo);
        redoMs.push_back (redo);
        state.SetIterationTime ((undo + redo) / 1000.0);

        // The removed tokens wait for a render thread that this program does not run.
        for (uint32_t token = 0; copy->popRemovedToken (token);)
        {
        }
    }

    report (state, "undo_", undoMs);
    report (state, "redo_", redoMs);
}
BENCHMARK (UndoAndRedoOfRemoving128Slots)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (40);

void MoveSlotsOf255Slots (benchmark::State& state)
{
    auto copy = makeFullCopy();
    std::vector<int32_t> first (255), last (255);
    std::iota (first.begin(), first.end(), 0);
    std::iota (last.begin(), last.end(), 1);

    std::vector<double> ms;
    bool forth = true;
    for (auto _ : state)
    {
        // 255 slots to the end, then back before slot 1: every position changes each time.
        const auto took = timed (
            [&] { benchmark::DoNotOptimize (forth ? copy->moveSlots (first, 256) : copy->moveSlots (last, 0)); });
        forth = ! forth;
        ms.push_back (took);
        state.SetIterationTime (took / 1000.0);
    }
    report (state, "", ms);
}
BENCHMARK (MoveSlotsOf255Slots)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (40);
} // namespace

BENCHMARK_MAIN();
