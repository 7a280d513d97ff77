#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** A chip that shows a value and opens a menu on the press; presses are ignored while its menu is
    open. Message thread only. */
class MenuChip : public juce::Component, public juce::TooltipClient
{
public:
    MenuChip();
    ~MenuChip() override;

    juce::String text;
    juce::String tooltip;
    bool menuOpen = false;
    bool centred = false;
    int inset = 0; // px taken off the top and the bottom
    std::function<void()> onClick;

    /** The width the owner gives the chip for its text. */
    int naturalWidth() const;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    juce::String getTooltip() override { return tooltip; }

private:
    bool hovered = false;
};

} // namespace vlm::ui
