#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fwk::ui
{

/** An on/off dot: a glowing accent dot when the toggle state is on, a ring when off (brighter
    while the mouse is over it). Clicks and callbacks are the button's own. */
class PowerDot : public juce::Button
{
public:
    PowerDot()
        : juce::Button ({})
    {
    }

    /** The 9 px square the dot sits in: the centre minus 4.5, on whole pixels. */
    static juce::Rectangle<float> dotArea (juce::Rectangle<int> bounds);

protected:
    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

} // namespace fwk::ui
