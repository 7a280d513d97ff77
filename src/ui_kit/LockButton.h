#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** A padlock showing whether a setting is kept when a preset loads. A click (release rule) calls
    onClick; the owner flips its lock and writes `locked`. Message thread only. */
class LockButton : public juce::Component, public juce::TooltipClient
{
public:
    explicit LockButton (juce::String settingName);
    ~LockButton() override;

    bool locked = false;
    std::function<void()> onClick;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    juce::String getTooltip() override;

private:
    juce::String setting;
    bool hovered = false;
};

} // namespace vlm::ui
