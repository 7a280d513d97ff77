#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** A round-cornered plus or minus button that fires on release (release rule) while enabled.
    Message thread only. */
class SignButton : public juce::Component
{
public:
    explicit SignButton (bool plus);
    ~SignButton() override;

    bool enabled = true;
    std::function<void()> onClick;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    bool plus;
    bool hovered = false;
};

} // namespace vlm::ui
