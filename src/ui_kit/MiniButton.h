#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vlm::ui
{

/** A small pill button with a caption or an icon path. Fires on release (release rule), or on the
    press when `firesOnPress` (buttons that open menus); as a toggle it flips `on` before onClick so
    the callback sees the new state. A popup click (right button or Ctrl) goes to onPopupClick when
    that is set. Message thread only. */
class MiniButton : public juce::Component, public juce::TooltipClient
{
public:
    explicit MiniButton (juce::String caption);
    ~MiniButton() override;

    juce::String caption;
    juce::String tooltip;
    juce::Path icon;
    bool toggle = false;
    bool on = false;
    bool enabled = true;
    bool firesOnPress = false;
    bool menuOpen = false;
    std::function<void()> onClick;
    std::function<void()> onPopupClick;

    /** Whether a press is in progress (drawn lit). */
    bool isPressed() const { return pressed; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    juce::String getTooltip() override { return tooltip; }

private:
    bool hovered = false;
    bool pressed = false;
    bool popupPressed = false;
};

} // namespace vlm::ui
