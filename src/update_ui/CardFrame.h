#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace fwk::ui
{

/** What both update cards draw first: the backdrop (black at 0.55), the 8 px rounded card in
    `cardFill` with its 1 px `outline` border, the title (Semibold 16, `text`, cap-centred on the
    card's top + 32) and the status line (Semibold 11 in `statusColour`, on the top + 58), both
    from 28 px in. Message thread. */
void paintCardFrame (juce::Graphics& g, juce::Rectangle<int> card, const juce::String& title,
                     const juce::String& status, juce::Colour statusColour);

/** Escape closes a card: calls `onClose` (when set) and consumes the key; other keys pass on. */
bool closeOnEscape (const juce::KeyPress& key, const std::function<void()>& onClose);

/** A vertical fade from `cardFill` at alpha 0 at the top of `area` to opaque `cardFill` at its
    bottom, over content that runs on below. */
void paintFadeIntoCard (juce::Graphics& g, juce::Rectangle<float> area);

} // namespace fwk::ui
