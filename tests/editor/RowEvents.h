#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vlm::test
{

/** A synthetic mouse event on a component, as the framework would deliver it: position and press
    point in the component's coordinates, with the given modifier keys. */
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods = {},
                                 juce::Point<float> pressedAt = {}, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, pressedAt, now, 1, dragged);
}

/** Modifier keys with the left button down. */
inline juce::ModifierKeys leftButton (int extra = 0)
{
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra);
}

} // namespace vlm::test
