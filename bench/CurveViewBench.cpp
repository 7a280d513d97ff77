// What the curve editor costs per frame and per mouse event on a full drawing of 256 points:
// one paint of the lane at zoom 2 (a 1100 x 273 lane at display scale 2), one hit test, and one
// drag step of 255 selected points including the store into the processor. Each call is timed
// alone; the counters give the calls' median, 99th percentile and worst time in microseconds,
// against a 30 Hz poll (33 333 us) and a 60 Hz frame (16 667 us).
// Then the tempo window's body: one paint of the 800 x 380 panel at display scale 2 over a tempo
// curve of 64 points, and its 30 Hz poll when nothing changed; and one typed value landing on a
// selection of all 256 points of the lane (the box's Return: parse, move, store, report).

#include "BenchEnvironment.h"
#include "EachCall.h"
#include "curve_view/GridEditor.h"
#include "curve_view/TempoPanel.h"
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

/** A Bars slot of 16 bars whose tempo curve holds 64 points between 0.6 and 1.6 of its Tempo,
    shown in the tempo window's body. */
struct TempoWindow
{
    std::unique_ptr<VlmProcessor> processor;
    std::unique_ptr<vlm::ui::TempoPanel> panel;

    TempoWindow()
    {
        vlm::bench::environment();
        processor.reset (dynamic_cast<VlmProcessor*> (createPluginFilter()));
        processor->setParam (0, vlm::Field::on, 1.0f);
        processor->setParam (0, vlm::Field::mode, 2.0f);
        processor->setParam (0, vlm::Field::len, 16.0f);
        vlm::DrawnClip curve;
        for (int i = 0; i < 64; ++i)
        {
            const auto x = (float) i / 63.0f;
            curve.add ({ x, i == 0 ? 1.0f : 1.1f + 0.5f * std::sin (x * 9.0f), 0, 0.0f });
        }
        processor->setTempo (0, curve);
        panel = std::make_unique<vlm::ui::TempoPanel> (*processor);
        panel->setSlot (0, false);
        panel->editor.select (10, 20);
    }
};

void paintTempoPanelAtZoom2 (benchmark::State& state)
{
    TempoWindow window;
    juce::Image frame (juce::Image::ARGB, 1600, 760, true);
    timeEachCall (
        state, [] {},
        [&]
        {
            juce::Graphics g (frame);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            window.panel->paintEntireComponent (g, true);
        });
    state.counters["labels"] = (double) window.panel->editor.labels.size();
}
BENCHMARK (paintTempoPanelAtZoom2)->Unit (benchmark::kMillisecond);

void idleTempoPanelPoll (benchmark::State& state)
{
    TempoWindow window;
    timeEachCall (
        state, [] {}, [&] { window.panel->refresh(); });
}
BENCHMARK (idleTempoPanelPoll)->Unit (benchmark::kMicrosecond);

/** The inline box on point 128 of a lane with every point selected; Return lands the typed value,
    alternately 40 and 90, so every call moves all 256 points and records one step. */
void typedValueOn256Points (benchmark::State& state)
{
    Lane lane;
    auto& e = *lane.editor;
    int calls = 0;
    timeEachCall (
        state,
        [&]
        {
            e.selectAll();
            e.editPoint (128, false);
            e.typingBox->setText (++calls % 2 == 0 ? "40" : "90", false);
        },
        [&] { e.endTyping (true); });
}
BENCHMARK (typedValueOn256Points)->Unit (benchmark::kMicrosecond);
} // namespace

VELMORA_BENCH_MAIN();
