// Text placement and kept shadows run in every paint of every widget. placeText draws a
// 24-character text from a cached line (warm) or lays it out first (cold: a text never seen
// before); a kept shadow is drawn from the image cache (cached) or blurred first (blurred: the
// cache has just dropped it). One drag step of a value field bound to a host parameter is the
// work of every mouse move while the user drags a field: the amount, the write the host hears
// inside its open gesture, the value's new text and onChange. A gallery frame paints every widget
// of the kit in each of its states. Each call is timed alone; the counters give the calls' median,
// 99th percentile and worst time in microseconds.

#include "BenchEnvironment.h"
#include "EachCall.h"
#include "GalleryContent.h"
#include "WidgetPages.h"
#include "model/Parameters.h"
#include "ui_kit/KeptShadow.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"
#include "ui_kit/ValueField.h"
#include "ui_kit/VlmLookAndFeel.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace
{
using vlm::bench::timeEachCall;

struct Canvas
{
    vlm::ui::VlmLookAndFeel look;
    juce::Image image { juce::Image::ARGB, 240, 60, true, juce::SoftwareImageType() };
    juce::Graphics g { image };

    Canvas()
    {
        vlm::bench::environment();
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
        g.setColour (fwk::ui::theme::current()->text);
        g.setFont (fwk::ui::text::font ("Segoe UI Variable Text", 12.0f, false));
    }

    ~Canvas() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
};

const juce::Rectangle<float> kTextBox (10.0f, 10.0f, 200.0f, 24.0f);

void placeTextWarm (benchmark::State& state)
{
    Canvas canvas;
    const auto text = juce::String::fromUTF8 ("Send to the strip \xc2\xb7 1/16"); // 24 characters
    vlm::ui::placeText (canvas.g, text, kTextBox, juce::Justification::centredLeft, true);
    timeEachCall (
        state, [] {}, [&] { vlm::ui::placeText (canvas.g, text, kTextBox, juce::Justification::centredLeft, true); });
}
BENCHMARK (placeTextWarm);

void placeTextCold (benchmark::State& state)
{
    Canvas canvas;
    int n = 0;
    juce::String text;
    timeEachCall (
        state, [&] { text = "Cold text number " + juce::String (++n).paddedLeft ('0', 7); }, // 24 characters
        [&] { vlm::ui::placeText (canvas.g, text, kTextBox, juce::Justification::centredLeft, true); });
}
BENCHMARK (placeTextCold);

const juce::Rectangle<float> kKnobFace (10.25f, 8.5f, 42.0f, 42.0f);

void keptShadowBlurred (benchmark::State& state)
{
    Canvas canvas;
    const auto colour = fwk::ui::theme::current()->shadow;
    timeEachCall (
        state, [] { juce::ImageCache::releaseUnusedImages(); },
        [&] {
            fwk::ui::drawKeptShadow (canvas.g, kKnobFace, colour, 8, { 0, 3 });
        });
}
BENCHMARK (keptShadowBlurred);

void keptShadowCached (benchmark::State& state)
{
    Canvas canvas;
    const auto colour = fwk::ui::theme::current()->shadow;
    fwk::ui::drawKeptShadow (canvas.g, kKnobFace, colour, 8, { 0, 3 });
    timeEachCall (
        state, [] {},
        [&] {
            fwk::ui::drawKeptShadow (canvas.g, kKnobFace, colour, 8, { 0, 3 });
        });
}
BENCHMARK (keptShadowCached);

/** The product's Start parameter of slot 1, held by the host's processor. */
juce::RangedAudioParameter& addStart (juce::AudioProcessor& host)
{
    for (const auto& spec : vlm::parameterSpecs())
        if (juce::String (spec.id) == "s1_start")
        {
            auto made = fwk::params::makeParameter (spec);
            auto& parameter = *made;
            host.addParameter (made.release());
            return parameter;
        }
    std::abort();
}

juce::MouseEvent dragEvent (juce::Component& c, juce::Point<float> at, juce::Point<float> down)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, down, now, 1,
                             at != down);
}

void valueFieldDragStep (benchmark::State& state)
{
    Canvas canvas;
    // The framework's graph stands in for the host's processor: the smallest complete one.
    juce::AudioProcessorGraph host;
    auto& start = addStart (host);
    start.setValueNotifyingHost (start.convertTo0to1 (64.0f));
    int changes = 0;
    vlm::ui::ValueField field ("Start");
    field.setBounds (0, 0, 120, 40);
    field.bind (&start, false);
    field.onChange = [&changes] { ++changes; };

    const juce::Point<float> press (60.0f, 27.0f);
    field.mouseDown (dragEvent (field, press, press));
    field.mouseDrag (dragEvent (field, press.translated (0.0f, -4.0f), press)); // opens the edit

    // Up and down over 40 px, so that the steps keep writing new values inside the range.
    int step = 0;
    std::optional<juce::MouseEvent> next;
    timeEachCall (
        state,
        [&]
        {
            const int offset = -4 - (step < 40 ? step : 80 - step);
            step = (step + 1) % 80;
            next.emplace (dragEvent (field, press.translated (0.0f, (float) offset), press));
        },
        [&] { field.mouseDrag (*next); });
    field.mouseUp (dragEvent (field, press, press));
    benchmark::DoNotOptimize (changes);
}
BENCHMARK (valueFieldDragStep);

// One frame of the widget gallery: every widget of the kit in each of its states (header bars,
// selectors, small controls, panel buttons, confirmation cards), painted whole at a display scale.
void paintGallery (benchmark::State& state)
{
    Canvas canvas;
    vlm::gallery::GalleryContent gallery (vlm::gallery::widgetPages());
    const auto scale = static_cast<float> (state.range (0));
    juce::Image frame (juce::Image::ARGB, juce::roundToInt (static_cast<float> (gallery.getWidth()) * scale),
                       juce::roundToInt (static_cast<float> (gallery.getHeight()) * scale), true,
                       juce::SoftwareImageType());
    const auto paintFrame = [&]
    {
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (scale));
        gallery.paintEntireComponent (g, false);
    };
    paintFrame(); // text caches warm, as after the first frame on screen
    timeEachCall (
        state, [] {}, paintFrame);
}
BENCHMARK (paintGallery)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
} // namespace

VELMORA_BENCH_MAIN()
