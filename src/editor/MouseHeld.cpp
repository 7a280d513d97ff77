/*
 * Trusts the platform layer's answer first, then JUCE's modifier state, which counts only while
 * the last press is under a second old.
 */
#include "editor/MouseHeld.h"

#include "platform/WindowLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vlm::ui
{
bool mouseButtonHeld()
{
    if (mouseButtonDown())
        return true;
    if (! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return false;
    const auto lastPress = juce::Desktop::getInstance().getMainMouseSource().getLastMouseDownTime();
    return (juce::Time::getCurrentTime() - lastPress).inSeconds() < 1.0;
}
} // namespace vlm::ui
