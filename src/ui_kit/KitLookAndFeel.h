#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fwk::ui
{

/** The base of the kit's looks: slider colours from the theme and the kit's knob. */
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    LookAndFeel();
    ~LookAndFeel() override;

    /** Reads the slider's "bipolar" (default false) and "active" (default true) properties and
        draws the knob in the largest square centred in the area. The dial always sweeps 270
        degrees, whatever angles the slider gives. */
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** The kit's knob in a square area for a value 0 to 1: ring, track, value arc with its glow,
        shaded face over a kept shadow, and the pointer. */
    static void drawKnobDial (juce::Graphics& g, juce::Rectangle<float> area, float value, bool bipolar, bool active);
};

} // namespace fwk::ui
