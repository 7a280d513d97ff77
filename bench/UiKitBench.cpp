// Text placement and kept shadows run in every paint of every widget. placeText draws from a cached
// line (warm) or lays the text out first (cold: a text never seen before); a kept shadow is blurred
// once (cold: the cache has just dropped it) and then drawn from the image cache (warm).

#include "BenchEnvironment.h"
#include "ui_kit/KeptShadow.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"
#include "ui_kit/VlmLookAndFeel.h"

#include <benchmark/benchmark.h>

namespace
{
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

void placeTextWarm (benchmark::State& state)
{
    Canvas canvas;
    const juce::String text ("Send to the strip · 1/16");
    for (auto _ : state)
        vlm::ui::placeText (canvas.g, text, { 10.0f, 10.0f, 200.0f, 24.0f }, juce::Justification::centredLeft, true);
}
BENCHMARK (placeTextWarm);

void placeTextCold (benchmark::State& state)
{
    Canvas canvas;
    int n = 0;
    for (auto _ : state)
        vlm::ui::placeText (canvas.g, "Slot " + juce::String (++n), { 10.0f, 10.0f, 200.0f, 24.0f },
                            juce::Justification::centredLeft, true);
}
BENCHMARK (placeTextCold);

const juce::Rectangle<float> kKnobFace (10.25f, 8.5f, 42.0f, 42.0f);

void keptShadowBlurred (benchmark::State& state)
{
    Canvas canvas;
    const auto colour = fwk::ui::theme::current()->shadow;
    for (auto _ : state)
    {
        fwk::ui::drawKeptShadow (canvas.g, kKnobFace, colour, 8, { 0, 3 });
        state.PauseTiming();
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();
    }
}
BENCHMARK (keptShadowBlurred);

void keptShadowFromCache (benchmark::State& state)
{
    Canvas canvas;
    const auto colour = fwk::ui::theme::current()->shadow;
    fwk::ui::drawKeptShadow (canvas.g, kKnobFace, colour, 8, { 0, 3 });
    for (auto _ : state)
        fwk::ui::drawKeptShadow (canvas.g, kKnobFace, colour, 8, { 0, 3 });
}
BENCHMARK (keptShadowFromCache);
} // namespace

VELMORA_BENCH_MAIN()
