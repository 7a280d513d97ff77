#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** A caption with a check box left of it. A click (release rule) calls onClick; the owner flips its
    value and writes `on`. Message thread only. */
class LabelToggle : public juce::Component, public juce::TooltipClient
{
public:
    LabelToggle (juce::String caption, juce::String tooltipWhenOn, juce::String tooltipWhenOff);
    ~LabelToggle() override;

    bool on = false;
    std::function<void()> onClick;

    /** The check box as painted: 9 by 9, right-aligned 4 px left of the caption, centred vertically. */
    juce::Rectangle<float> box() const;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    juce::String getTooltip() override { return on ? tooltipOn : tooltipOff; }

private:
    float captionSpan() const;

    juce::String caption, tooltipOn, tooltipOff;
    bool hovered = false;
};

} // namespace vlm::ui
