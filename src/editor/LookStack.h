#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The process-wide stack of main-view looks: JUCE's default look is always the most recently
    pushed look that is still alive. Message thread only. */
namespace vlm::looks
{
/** Pushes the look and makes it JUCE's default. */
void push (juce::LookAndFeel& look);
/** Takes the look off; when it was the default, the default becomes the look now on top, or the
    framework's own when none is left. */
void remove (juce::LookAndFeel& look);
/** How many looks are on the stack (for tests). */
size_t depth();
} // namespace vlm::looks
