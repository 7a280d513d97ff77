#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vlm::ui
{

/** What every card of the product draws first over the view it covers: the whole area dimmed
    (black at `dim`: 0.55 for the full-view cards, 0.45 for the pickers and the tempo window), the
    card filled with `cardFill` at corner radius 8 and its 1 px `outline` border on the rectangle
    moved in by half a pixel. Message thread. */
void paintCardBackdrop (juce::Graphics& g, juce::Rectangle<int> card, float dim = 0.55f);

} // namespace vlm::ui
