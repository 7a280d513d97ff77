/*
 * Turns a control's current size into its click area and its outline rectangle, both in local
 * coordinates.
 */
#include "ui_kit/ControlRules.h"

namespace vlm::ui
{

bool releaseFires (const juce::Component& control, juce::Point<float> local)
{
    const auto w = static_cast<float> (control.getWidth());
    const auto h = static_cast<float> (control.getHeight());
    // A control 40 wide accepts x from -16 up to, but not including, 56.
    return local.x >= -kReleaseSlack && local.x < w + kReleaseSlack && local.y >= -kReleaseSlack &&
           local.y < h + kReleaseSlack;
}

juce::Rectangle<float> paintedArea (const juce::Component& control)
{
    return { 0.5f, 0.5f, std::max (0.0f, static_cast<float> (control.getWidth()) - 1.0f),
             std::max (0.0f, static_cast<float> (control.getHeight()) - 1.0f) };
}

} // namespace vlm::ui
