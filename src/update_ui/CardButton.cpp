/*
 * Paints a text button by hand and turns mouse releases into onClick calls. The setters and mouse
 * handlers store a label or flag and ask for a repaint; paint() then picks its colours from those
 * flags and from the theme current at that moment.
 */
#include "update_ui/CardButton.h"

#include "ui_kit/ControlRules.h"
#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

namespace fwk::ui
{

CardButton::CardButton (juce::String text, bool isPrimary)
    : label (std::move (text))
    , primary (isPrimary)
{
    setTitle (label);
    // Refusing focus is not enough by itself: a click would still offer the focus to a parent. The
    // second call leaves it where it was.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

juce::Font CardButton::labelFont()
{
    return text::font ("Segoe UI Variable Text", 11.0f, true);
}

void CardButton::setLabel (const juce::String& text)
{
    if (label == text)
        return;
    label = text;
    setTitle (label);
    repaint();
}

void CardButton::setEnabledState (bool shouldBeEnabled)
{
    if (enabled == shouldBeEnabled)
        return;
    // Hover tracking ignores this flag, so a button enabled while the pointer rests on it shows
    // its hover colours at once.
    enabled = shouldBeEnabled;
    setMouseCursor (enabled ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void CardButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void CardButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void CardButton::mouseUp (const juce::MouseEvent& e)
{
    // The flag is read at the release, so a button dimmed between press and release does not fire.
    if (enabled && vlm::ui::releaseFires (*this, e.position) && onClick)
        onClick();
}

void CardButton::paint (juce::Graphics& g)
{
    const auto theme = theme::current();
    const auto r = vlm::ui::paintedArea (*this);

    juce::Colour ink;
    if (primary)
    {
        // Dimmed is tested before hovered, so the pointer has no effect on a disabled button's
        // colours.
        g.setColour (! enabled ? theme->outline : hovered ? theme->accentAlpha204 : theme->accentStrong);
        g.fillRoundedRectangle (r, 5.0f);
        ink = enabled ? theme->onWarning : theme->textMuted;
    }
    else
    {
        if (enabled && hovered)
        {
            g.setColour (theme->hoverFill);
            g.fillRoundedRectangle (r, 5.0f);
        }
        g.setColour (enabled && hovered ? theme->buttonOutline.brighter (0.4f) : theme->outline);
        g.drawRoundedRectangle (r, 5.0f, 1.0f);
        ink = ! enabled ? theme->textFaint : hovered ? theme->text : theme->textSecondary;
    }

    // The baseline falls on a whole physical pixel wherever the card sits in its window.
    const auto font = labelFont();
    const auto pill = text::pillOnGrid (g, *this, font, r);
    g.setFont (font);
    g.setColour (ink);
    juce::GlyphArrangement glyphs;
    // Centres the text by its measured width: 40 px of text around a centre of 60 starts at 40. A
    // label wider than the button runs over both sides equally.
    glyphs.addLineOfText (font, label, r.getCentreX() - text::width (font, label) / 2.0f, pill.baseline);
    glyphs.draw (g);
}

} // namespace fwk::ui
