// What the curve editor's grid and point labels cost per frame: one paint of a 1100 x 273 lane at
// display scale 2 with the densest time grid the settings allow (64 bars on the finest snap, a
// 1/64 triplet, zoomed until the snap lines stand 7 px apart), and one paint of a drawing of 256
// points every one of which asks for a label. Each paint is timed alone; the counters give the
// calls' median, 99th percentile and worst time in microseconds, against a 60 Hz frame (16 667 us).

#include "BenchEnvironment.h"
#include "EachCall.h"
#include "curve_view/GridEditor.h"
#include "processor/VlmProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
using vlm::bench::timeEachCall;

/** A copy whose slot 0 is a drawing of 256 points over `bars` bars of 4/4, and its lane. */
struct Lane
{
    std::unique_ptr<VlmProcessor> processor;
    std::unique_ptr<vlm::ui::GridEditor> editor;

    explicit Lane (float bars)
    {
        vlm::bench::environment();
        processor.reset (dynamic_cast<VlmProcessor*> (createPluginFilter()));
        processor->setParam (0, vlm::Field::on, 1.0f);
        processor->setParam (0, vlm::Field::mode, 2.0f);
        processor->setParam (0, vlm::Field::len, bars);
        processor->setParam (0, vlm::Field::curve, 4.0f);
        vlm::DrawnClip clip;
        for (int i = 0; i < 256; ++i)
        {
            const auto x = (float) i / 255.0f;
            clip.add ({ x, 64.0f + 50.0f * std::sin (x * 37.7f), 0, 0.0f });
        }
        processor->setDrawn (0, clip);
        editor = std::make_unique<vlm::ui::GridEditor> (*processor, vlm::ui::GridEditor::Layer::lane);
        editor->setBounds (0, 0, 1100, 273);
        editor->setSlot (0);
    }

    void paintAtZoom2 (benchmark::State& state)
    {
        juce::Image frame (juce::Image::ARGB, 2200, 546, true);
        timeEachCall (
            state, [] {},
            [&]
            {
                juce::Graphics g (frame);
                g.addTransform (juce::AffineTransform::scale (2.0f));
                editor->paintEntireComponent (g, true);
            });
    }
};

void paintDensestGrid (benchmark::State& state)
{
    Lane lane (64.0f);
    auto& e = *lane.editor;
    e.setSnap (6, 0, true, false);
    // Snap lines are drawn from 7 px apart: zoom until they just are.
    const auto step = e.snapStepX();
    const auto span = step * e.plot().getWidth() / 7.05;
    e.setView (0.5 - span / 2.0, 0.5 + span / 2.0);
    lane.paintAtZoom2 (state);
    state.counters["view_quarters"] = (e.viewEnd - e.viewStart) * e.timing().quarters;
}
BENCHMARK (paintDensestGrid)->Unit (benchmark::kMillisecond);

void paint256LabelledPoints (benchmark::State& state)
{
    Lane lane (4.0f);
    lane.editor->everyValue = true;
    lane.paintAtZoom2 (state);
    state.counters["labels"] = (double) lane.editor->labels.size();
}
BENCHMARK (paint256LabelledPoints)->Unit (benchmark::kMillisecond);
} // namespace

VELMORA_BENCH_MAIN();
