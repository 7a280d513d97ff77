/*
 * Paints back to front: the dimming fill goes over the whole clip region, then the card, and the
 * border last so the card's fill cannot cover it.
 */
#include "ui_kit/CardBackdrop.h"

#include "ui_kit/Theme.h"

namespace vlm::ui
{

void paintCardBackdrop (juce::Graphics& g, juce::Rectangle<int> card, float dim)
{
    const auto theme = fwk::ui::theme::current();
    g.fillAll (juce::Colours::black.withAlpha (dim));
    const auto c = card.toFloat();
    g.setColour (theme->cardFill);
    g.fillRoundedRectangle (c, 8.0f);
    g.setColour (theme->outline);
    g.drawRoundedRectangle ({ c.getX() + 0.5f, c.getY() + 0.5f, c.getWidth() - 1.0f, c.getHeight() - 1.0f }, 8.0f,
                            1.0f);
}

} // namespace vlm::ui
