// What the curve editor costs per frame and per mouse event on a full drawing of 256 points:
// one paint of the lane at zoom 2 (a 1100 x 273 lane at display scale 2), one hit test, and one
// drag step of 255 selected points including the store into the processor. Each call is timed
// alone; the counters give the calls' median, 99th percentile and worst time in microseconds,
// against a 30 Hz poll (33 333 us) and a 60 Hz frame (16 667 us).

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

/** A copy with slot 0 drawn in 256 points around a slow sine, and its lane editor. */
struct Lane
{
    std::unique_ptr<VlmProcessor> processor;
    std::unique_ptr<vlm::ui::GridEditor> editor;

    Lane()
    {
        vlm::bench::environment();
        processor.reset (dynamic_cast<VlmProcessor*> (createPluginFilter()));
        processor->setParam (0, vlm::Field::on, 1.0f);
        processor->setParam (0, vlm::Field::curve, 4.0f);
        vlm::DrawnClip clip;
        for (int i = 0; i < 256; ++i)
        {
            const auto x = (float) i / 255.0f;
            clip.add ({ x, 64.0f + 50.0f * std::sin (x * 12.56f), (std::uint8_t) (i % 3 == 0 ? 4 : 0), 0.4f });
        }
        processor->setDrawn (0, clip);
        editor = std::make_unique<vlm::ui::GridEditor> (*processor, vlm::ui::GridEditor::Layer::lane);
        editor->setBounds (0, 0, 1100, 273);
        editor->setSlot (0);
        editor->playProgress = 0.4f;
        editor->playValue = 70;
    }
};

void paintLaneAtZoom2 (benchmark::State& state)
{
    Lane lane;
    lane.editor->select (100, 140);
    juce::Image frame (juce::Image::ARGB, 2200, 546, true);
    timeEachCall (
        state, [] {},
        [&]
        {
            juce::Graphics g (frame);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            lane.editor->paintEntireComponent (g, true);
        });
}
BENCHMARK (paintLaneAtZoom2)->Unit (benchmark::kMillisecond);

void findTargetOver256Points (benchmark::State& state)
{
    Lane lane;
    lane.editor->select (100, 140);
    float x = 36.0f;
    timeEachCall (
        state, [&] { x = x > 1000.0f ? 36.0f : x + 7.3f; },
        [&] {
            benchmark::DoNotOptimize (lane.editor->findTarget ({ x, 120.0f }));
        });
}
BENCHMARK (findTargetOver256Points)->Unit (benchmark::kMicrosecond);

/** A press on point 128 with points 1 to 255 selected, then drag steps back and forth. */
void dragStepOf255Points (benchmark::State& state)
{
    Lane lane;
    auto& e = *lane.editor;
    e.select (1, 255);
    const auto grab =
        juce::Point<float> (e.xToPx (e.displayed().points[128].x), e.vToPx (e.displayed().points[128].value));
    const auto event = [&] (juce::Point<float> at, bool dragged)
    {
        const auto when = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &e, &e, when, grab,
                                 when, 1, dragged);
    };
    e.mouseDown (event (grab, false));
    int step = 0;
    timeEachCall (
        state, [&] { step = (step + 1) % 40; },
        [&] { e.mouseDrag (event (grab + juce::Point<float> ((float) (step - 20), (float) (step % 7)), true)); });
    e.mouseUp (event (grab, true));
}
BENCHMARK (dragStepOf255Points)->Unit (benchmark::kMicrosecond);
} // namespace

VELMORA_BENCH_MAIN();
