#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** Makes a caption that its owner draws underneath clickable, and draws a menu caret after it.
    Only the caption and the caret take clicks; the rest of the bounds lets them through. Fires on
    the press (any button), not while its menu is open. Message thread only. */
class LabelMenu : public juce::Component, public juce::TooltipClient
{
public:
    LabelMenu();
    ~LabelMenu() override;

    juce::String caption;
    juce::String tooltip;
    bool menuOpen = false;
    std::function<void()> onClick;

    /** Width of the caption as the field caption draws it (upper case, semibold 11.2). */
    float captionWidth() const;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    juce::String getTooltip() override { return tooltip; }

private:
    bool hovered = false;
};

} // namespace vlm::ui
