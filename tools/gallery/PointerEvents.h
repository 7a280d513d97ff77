#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vlm::gallery
{

/** A mouse event on `target` at a local position, as the framework would deliver it from the main
    mouse: the gallery sets hover and press states with it, tests drive widgets with it. */
juce::MouseEvent pointerEvent (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods);

/** The same within a gesture: where its press was, the click count, and whether it moved. */
juce::MouseEvent pointerEvent (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods,
                               juce::Point<float> downAt, int clicks, bool dragged);

} // namespace vlm::gallery
