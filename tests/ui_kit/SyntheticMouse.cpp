/*
 * Builds mouse events at a local position and calls the component's handlers directly, bypassing
 * JUCE's dispatch, so a component's hitTest doesn't filter them.
 */
#include "SyntheticMouse.h"

#include "PointerEvents.h"

namespace vlm::test
{

juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods)
{
    return vlm::gallery::pointerEvent (target, local, mods);
}

void press (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods)
{
    target.mouseDown (mouseAt (target, local, mods));
}

void release (juce::Component& target, juce::Point<float> local)
{
    // The empty modifiers must be passed: mouseAt's default would report the left button as still
    // held.
    target.mouseUp (mouseAt (target, local, {}));
}

void click (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods)
{
    press (target, local, mods);
    release (target, local);
}

void move (juce::Component& target, juce::Point<float> local)
{
    target.mouseMove (mouseAt (target, local, {}));
}

} // namespace vlm::test
