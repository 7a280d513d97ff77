/*
 * Painting and key handling for cards, without state: colours come from the current theme on each
 * call, the rest from the caller. The backdrop has to go down before the title and status, which
 * lie on top of it.
 */
#include "update_ui/CardFrame.h"

#include "ui_kit/CardBackdrop.h"
#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

namespace fwk::ui
{
namespace
{
const char* const family = "Segoe UI Variable Text";
}

bool closeOnEscape (const juce::KeyPress& key, const std::function<void()>& onClose)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    if (onClose)
        onClose();
    return true;
}

void paintFadeIntoCard (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto fill = theme::current()->cardFill;
    // Both x values are 0, so the colour changes with y alone.
    g.setGradientFill ({ fill.withAlpha (0.0f), 0.0f, area.getY(), fill, 0.0f, area.getBottom(), false });
    g.fillRect (area);
}

void paintCardFrame (juce::Graphics& g, juce::Rectangle<int> card, const juce::String& title,
                     const juce::String& status, juce::Colour statusColour)
{
    const auto theme = theme::current();
    vlm::ui::paintCardBackdrop (g, card);
    const auto c = card.toFloat();

    const auto x = c.getX() + 28.0f;
    g.setColour (theme->text);
    // The 584 px are what a 640 px card leaves between margins of 28 px; the figure is fixed and
    // does not follow the width of `card`.
    text::drawOnCapBand (g, text::fontStyled (family, 16.0f, "Semibold"), title, x, c.getY() + 32.0f, 584.0f);
    g.setColour (statusColour);
    text::drawOnCapBand (g, text::fontStyled (family, 11.0f, "Semibold"), status, x, c.getY() + 58.0f, 584.0f);
}

} // namespace fwk::ui
