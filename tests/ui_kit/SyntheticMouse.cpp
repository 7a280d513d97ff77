#include "SyntheticMouse.h"

namespace vlm::test
{

juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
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
             local,
             now,
             1,
             false };
}

void press (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods)
{
    target.mouseDown (mouseAt (target, local, mods));
}

void release (juce::Component& target, juce::Point<float> local)
{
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
