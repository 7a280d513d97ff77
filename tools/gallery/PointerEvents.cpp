/*
 * Builds synthetic mouse events that can be handed straight to a component's handlers. The short
 * form describes a single click that has not moved, pressed where the pointer is.
 */
#include "PointerEvents.h"

namespace vlm::gallery
{

juce::MouseEvent pointerEvent (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods)
{
    return pointerEvent (target, local, mods, local, 1, false);
}

juce::MouseEvent pointerEvent (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods,
                               juce::Point<float> downAt, int clicks, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    // The target is both the event's component and its originator, so positions are in its own
    // coordinates. Event and press share one time, which makes the press zero long.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             local,
             mods,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &target,
             &target,
             now,
             downAt,
             now,
             clicks,
             dragged };
}

} // namespace vlm::gallery
