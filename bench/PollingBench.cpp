// One polling pass of the main view over a copy with all 256 slots and the list scrolled to the
// middle: "idle" when nothing changed since the pass before (the usual pass), "playing" when every
// row in view (and the four above and five below that the pass refreshes) belongs to a running
// slot whose progress moved by one audio block between passes (the block is played untimed).
// Each pass is timed alone; the counters give the passes' median, 99th percentile and worst time
// in microseconds. The view's budget is well under 1 ms a pass, 30 passes a second.

#include "BenchEnvironment.h"
#include "EachCall.h"
#include "editor/VlmView.h"
#include "processor/VlmProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
using vlm::bench::timeEachCall;

constexpr int kFirstShown = 100;
constexpr int kPlaying = 14 + 4 + 5 + 2; // a little more than the pass refreshes
constexpr int kBlock = 512;
constexpr int kTrigger = 60;

struct ScrolledView
{
    std::unique_ptr<VlmProcessor> copy;
    std::unique_ptr<VlmView> view;
    juce::AudioBuffer<float> audio { 2, kBlock };
    juce::MidiBuffer midi;

    ScrolledView()
    {
        vlm::bench::environment();
        copy.reset (dynamic_cast<VlmProcessor*> (createPluginFilter()));
        copy->setSlotCount (vlm::kMaxSlots);
        for (int i = 0; i < vlm::kMaxSlots; ++i)
            copy->setSlotName (i, "Slot name " + juce::String (i));
        copy->setOutput (vlm::Output::downTheStrip);
        copy->prepareToPlay (48000.0, kBlock);

        view = std::make_unique<VlmView> (*copy);
        view->setSize (VlmView::kWidth, VlmView::kHeight);
        view->viewport.setViewPosition (0, kFirstShown * VlmView::kRowHeight);
        view->selectSlot (kFirstShown);
        for (int i = 0; i < 10; ++i)
            view->timerCallback();
    }

    ~ScrolledView()
    {
        view.reset();
        copy->releaseResources();
        copy.reset();
    }

    /** The rows in view and around them start on one note and ramp for 999 s, each its own CC. */
    void startPlaying()
    {
        const auto first = kFirstShown - 4;
        for (int i = first; i < first + kPlaying; ++i)
        {
            copy->setParam (i, vlm::Field::on, 1.0f);
            copy->setParam (i, vlm::Field::note, (float) kTrigger);
            copy->setParam (i, vlm::Field::cc, (float) (i % 128)); // each its own control
            copy->setParam (i, vlm::Field::msg, 0.0f);
            copy->setParam (i, vlm::Field::curve, 0.0f);
            copy->setParam (i, vlm::Field::grid, 0.0f); // starts on the key, not on a beat
            copy->setParam (i, vlm::Field::mode, 0.0f);
            copy->setParam (i, vlm::Field::len, 999.0f); // longer than any run of the bench
        }
        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOn (1, kTrigger, (juce::uint8) 100), 0);
        playBlock();
        midi.clear();
        for (int i = 0; i < 10; ++i)
            view->timerCallback();
    }

    /** How many of the slots around the view are running now. */
    int running() const
    {
        int n = 0;
        for (int i = kFirstShown - 4; i < kFirstShown - 4 + kPlaying; ++i)
            n += copy->getSlotProgress (i) >= 0.0f ? 1 : 0;
        return n;
    }

    void playBlock()
    {
        audio.clear();
        auto events = midi;
        copy->processBlock (audio, events);
    }
};

void pollIdle (benchmark::State& state)
{
    ScrolledView scrolled;
    timeEachCall (
        state, [] {}, [&] { scrolled.view->timerCallback(); });
}
BENCHMARK (pollIdle);

void pollPlaying (benchmark::State& state)
{
    ScrolledView scrolled;
    scrolled.startPlaying();
    state.counters["running_at_start"] = scrolled.running();
    timeEachCall (
        state, [&] { scrolled.playBlock(); }, [&] { scrolled.view->timerCallback(); });
    state.counters["running_at_end"] = scrolled.running();
}
BENCHMARK (pollPlaying);
} // namespace

VELMORA_BENCH_MAIN();
