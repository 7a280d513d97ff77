// Text placement and kept shadows run in every paint of every widget. placeText draws a
// 24-character text from a cached line (warm) or lays it out first (cold: a text never seen
// before); a kept shadow is drawn from the image cache (cached) or blurred first (blurred: the
// cache has just dropped it). Each call is timed alone; the counters give the calls' median,
// 99th percentile and worst time in microseconds.

#include "BenchEnvironment.h"
#include "EachCall.h"
#include "ui_kit/KeptShadow.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"
#include "ui_kit/VlmLookAndFeel.h"

#include <benchmark/benchmark.h>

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
} // namespace

VELMORA_BENCH_MAIN()
