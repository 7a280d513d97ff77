#include "PointerEvents.h"

namespace vlm::gallery
{

juce::MouseEvent pointerEvent (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods)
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

} // namespace vlm::gallery
