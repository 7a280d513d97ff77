// Opening the editor window of a copy with all 256 slots: the window, its main view with every
// row, the first layout and the first polling pass, then one paint of the whole view as the
// window's first frame. Each opening is timed alone (the previous editor closes untimed); the
// counters give the openings' median, 99th percentile and worst time in microseconds.

#include "BenchEnvironment.h"
#include "EachCall.h"
#include "editor/VlmEditor.h"
#include "processor/VlmProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
using vlm::bench::timeEachCall;

struct Copy
{
    std::unique_ptr<VlmProcessor> processor;

    Copy()
    {
        vlm::bench::environment();
        processor.reset (dynamic_cast<VlmProcessor*> (createPluginFilter()));
        processor->setSlotCount (vlm::kMaxSlots);
        processor->setEditorZoom (1.0f);
        for (int i = 0; i < vlm::kMaxSlots; ++i)
            processor->setSlotName (i, "Slot name " + juce::String (i));
    }
};

void openEditor (benchmark::State& state)
{
    Copy copy;
    std::unique_ptr<VlmEditor> editor;
    timeEachCall (
        state, [&] { editor.reset(); },
        [&]
        {
            editor = std::make_unique<VlmEditor> (*copy.processor);
            editor->view().timerCallback();
        });
    editor.reset();
}
BENCHMARK (openEditor)->Unit (benchmark::kMillisecond);

void openAndPaintEditor (benchmark::State& state)
{
    Copy copy;
    std::unique_ptr<VlmEditor> editor;
    juce::Image frame (juce::Image::ARGB, VlmEditor::kBaseWidth, VlmEditor::kBaseHeight, true);
    timeEachCall (
        state, [&] { editor.reset(); },
        [&]
        {
            editor = std::make_unique<VlmEditor> (*copy.processor);
            editor->view().timerCallback();
            juce::Graphics g (frame);
            editor->paintEntireComponent (g, true);
        });
    editor.reset();
}
BENCHMARK (openAndPaintEditor)->Unit (benchmark::kMillisecond);
} // namespace

VELMORA_BENCH_MAIN();
