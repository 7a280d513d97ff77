/*
 * Sets up a vertical scroll bar in the palette's colours, keeps the keyboard focus off the view,
 * and filters out keys from other windows before the viewport scrolls by them.
 */
#include "editor/SlotViewport.h"

#include "ui_kit/Theme.h"

namespace vlm::ui
{

SlotViewport::SlotViewport()
{
    setScrollBarsShown (true, false);
    setScrollBarThickness (kScrollBarThickness);
    setWantsKeyboardFocus (false);
    getVerticalScrollBar().setWantsKeyboardFocus (false);
    getHorizontalScrollBar().setWantsKeyboardFocus (false);
    takeColours();
}

void SlotViewport::takeColours()
{
    // The bar keeps the colours set here, so a palette change needs another call.
    const auto theme = fwk::ui::theme::current();
    auto& bar = getVerticalScrollBar();
    bar.setColour (juce::ScrollBar::thumbColourId, theme->buttonOutline);
    bar.setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
}

bool SlotViewport::keyPressed (const juce::KeyPress& key)
{
    // False leaves the key unhandled, so it can travel on.
    if (isShowing() && keyFromOtherWindow && keyFromOtherWindow())
        return false;
    return juce::Viewport::keyPressed (key);
}

} // namespace vlm::ui
