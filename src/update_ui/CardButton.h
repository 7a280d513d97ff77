#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace fwk::ui
{

/** The button of the update and What's New cards: filled (primary) or outlined (plain), enabled or
    dimmed. Fires on a release within 16 px of it while enabled; never takes keyboard focus.
    Message thread only. */
class CardButton : public juce::Component
{
public:
    CardButton (juce::String label, bool primary);

    std::function<void()> onClick;

    /** Sets the label (also the accessible title); repaints only when it changes. */
    void setLabel (const juce::String& text);

    /** Enables or dims the button, with the pointing hand only while enabled; repaints only when
        it changes. */
    void setEnabledState (bool shouldBeEnabled);

    const juce::String& getLabel() const noexcept { return label; }
    bool isPrimary() const noexcept { return primary; }
    bool isEnabledState() const noexcept { return enabled; }
    bool isHovered() const noexcept { return hovered; }

    /** The label's font: "Segoe UI Variable Text" Bold 11. */
    static juce::Font labelFont();

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    juce::String label;
    const bool primary;
    bool enabled = true;
    bool hovered = false;
};

} // namespace fwk::ui
