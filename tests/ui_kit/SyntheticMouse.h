#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vlm::test
{

/** A mouse event on `target` at a local position, as the framework would deliver it. */
juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> local,
                          juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));

/** Delivers a press, a release, or both, straight to the component's handlers. */
void press (juce::Component& target, juce::Point<float> local,
            juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
void release (juce::Component& target, juce::Point<float> local);
void click (juce::Component& target, juce::Point<float> local,
            juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
void move (juce::Component& target, juce::Point<float> local);

} // namespace vlm::test
