/*
 * Paints a value and a menu caret in a rounded field, and calls the owner on a press. The owner
 * sets the text and keeps menuOpen current; an open menu takes precedence over hovering in every
 * colour choice. Text and caret are either centred together or placed at opposite ends.
 */
#include "ui_kit/MenuChip.h"

#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/TextCaret.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace vlm::ui
{
namespace
{
juce::Font chipFont()
{
    return fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.0f, "Semibold");
}
} // namespace

MenuChip::MenuChip()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

MenuChip::~MenuChip() = default;

int MenuChip::naturalWidth() const
{
    // The 14 covers the caret's 7 and the gap of 7 before it; the 22 is the padding of 11 on each
    // side that paint takes off.
    return static_cast<int> (std::lround (fwk::ui::text::width (chipFont(), text) + 14.0f)) + 22;
}

void MenuChip::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void MenuChip::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void MenuChip::mouseDown (const juce::MouseEvent&)
{
    if (! menuOpen && onClick)
        onClick();
}

void MenuChip::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const float w = static_cast<float> (getWidth());
    // The inset narrows only what is painted; the component's full height still takes the mouse.
    // Clamping at 0 covers an inset larger than half the height.
    const float h = std::max (0.0f, static_cast<float> (getHeight() - 2 * inset));
    const juce::Rectangle<float> chip (0.5f, static_cast<float> (inset) + 0.5f, std::max (0.0f, w - 1.0f),
                                       std::max (0.0f, h - 1.0f));
    g.setColour (theme->fieldBackground);
    g.fillRoundedRectangle (chip, 5.0f);

    if (menuOpen || hovered)
    {
        g.setColour (menuOpen ? theme->accentFill : theme->hoverFill);
        g.fillRoundedRectangle (chip.reduced (2.0f), 3.5f);
    }
    g.setColour (menuOpen ? theme->focusRing : hovered ? theme->buttonOutline : theme->outline);
    g.drawRoundedRectangle (chip, 5.0f, 1.0f);

    const auto area =
        chip.withTrimmedLeft (std::min (11.0f, chip.getWidth())).withWidth (std::max (0.0f, chip.getWidth() - 22.0f));
    const auto caretColour = menuOpen ? theme->accent : hovered ? theme->textSecondary : theme->textMuted;
    const auto textColour = menuOpen ? theme->accentBright : theme->text;
    g.setFont (chipFont());

    if (centred)
    {
        g.setColour (textColour);
        placeTextWithCaret (g, text, area, caretColour);
        return;
    }
    // The caret keeps up to 7 at the right end and is drawn in the middle of that strip. In an
    // area 60 wide, 53 remain, and the gap of 7 leaves 46 for the text.
    const float k = std::min (area.getWidth(), 7.0f);
    g.setColour (caretColour);
    drawMenuCaret (g, area.getRight() - k / 2.0f, area.getCentreY());

    const float room = area.getWidth() - k;
    const float textWidth = room - std::min (room, 7.0f);
    // A chip too narrow for text still shows its caret.
    if (textWidth <= 0.0f)
        return;
    g.setFont (fittedFont (chipFont(), text, textWidth));
    g.setColour (textColour);
    placeText (g, text, area.withWidth (textWidth), juce::Justification::centredLeft, true);
}

} // namespace vlm::ui
