#include "update_ui/CardFrame.h"

#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

namespace fwk::ui
{
namespace
{
const char* const family = "Segoe UI Variable Text";
}

bool closesCard (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::escapeKey;
}

void paintCardFrame (juce::Graphics& g, juce::Rectangle<int> card,
                     const juce::String& title, const juce::String& status, juce::Colour statusColour)
{
    const auto theme = theme::current();
    g.fillAll (juce::Colours::black.withAlpha (0.55f));

    const auto c = card.toFloat();
    g.setColour (theme->cardFill);
    g.fillRoundedRectangle (c, 8.0f);
    g.setColour (theme->outline);
    g.drawRoundedRectangle ({ c.getX() + 0.5f, c.getY() + 0.5f, c.getWidth() - 1.0f, c.getHeight() - 1.0f }, 8.0f,
                            1.0f);

    const auto x = c.getX() + 28.0f;
    g.setColour (theme->text);
    text::drawOnCapBand (g, text::fontStyled (family, 16.0f, "Semibold"), title, x, c.getY() + 32.0f, 584.0f);
    g.setColour (statusColour);
    text::drawOnCapBand (g, text::fontStyled (family, 11.0f, "Semibold"), status, x, c.getY() + 58.0f, 584.0f);
}

} // namespace fwk::ui
