#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The rules the kit's small controls share. Message thread only. */
namespace vlm::ui
{

/** How far outside its bounds a release still counts as a click: a finger or a trackpad drifts. */
inline constexpr float kReleaseSlack = 16.0f;

/** Whether a release at `local` (in the control's coordinates) fires the control: inside its local
    bounds grown by kReleaseSlack on every side, upper bounds excluded. Where the press happened
    does not matter. */
bool releaseFires (const juce::Component& control, juce::Point<float> local);

/** The rectangle a control paints: its local bounds inset by half a pixel, each size reduced by one
    and never below zero, so 1 px outlines fall on whole pixels. */
juce::Rectangle<float> paintedArea (const juce::Component& control);

} // namespace vlm::ui
