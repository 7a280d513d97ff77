/*
 * Keeps a button's text and three style flags, and paints from them together with the hover state.
 * The setters repaint only on a real change, so owners can call them on each update at little
 * cost. A click is decided wholly at the release, and no pressed state is kept or drawn.
 */
#include "ui_kit/PanelButton.h"

#include "ui_kit/ControlRules.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{

PanelButton::PanelButton (juce::String buttonText, bool isPrimary)
    : text (std::move (buttonText))
    , primary (isPrimary)
{
    setWantsKeyboardFocus (false);
    // Refusing focus is not enough: without this, a click could still pass the focus to a parent
    // and take it from a field being typed in.
    setMouseClickGrabsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

PanelButton::~PanelButton() = default;

juce::Font PanelButton::buttonFont()
{
    return fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.0f, "Bold");
}

void PanelButton::setText (const juce::String& newText)
{
    // std::exchange stores the new text and hands back the old one, so the comparison is old
    // against new.
    if (std::exchange (text, newText) != newText)
        repaint();
}

void PanelButton::setPrimary (bool shouldBePrimary)
{
    if (std::exchange (primary, shouldBePrimary) != shouldBePrimary)
        repaint();
}

void PanelButton::setWarning (bool shouldWarn)
{
    if (std::exchange (warning, shouldWarn) != shouldWarn)
        repaint();
}

void PanelButton::setActive (bool shouldBeActive)
{
    if (std::exchange (active, shouldBeActive) == shouldBeActive)
        return;
    // The hand cursor shows only while a click can fire. `hovered` is left alone, so a button
    // activated under the pointer lights up at once.
    setMouseCursor (active ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void PanelButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void PanelButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void PanelButton::mouseUp (const juce::MouseEvent& e)
{
    // `active` is read at the release, so a button dimmed during the press does not fire.
    if (active && releaseFires (*this, e.position) && onClick)
        onClick();
}

void PanelButton::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto r = paintedArea (*this);
    juce::Colour ink;
    // The order sets the priority: primary first, then dimmed, then hovered. The warning colours
    // therefore show only on an active button that is not primary.
    if (primary)
    {
        g.setColour (! active ? theme->outline : hovered ? theme->accentAlpha204 : theme->accentStrong);
        g.fillRoundedRectangle (r, 5.0f);
        ink = active ? theme->onWarning : theme->textMuted;
    }
    else if (! active)
    {
        g.setColour (theme->outline);
        g.drawRoundedRectangle (r, 5.0f, 1.0f);
        ink = theme->textFaint;
    }
    else if (hovered)
    {
        g.setColour (theme->hoverFill);
        g.fillRoundedRectangle (r, 5.0f);
        g.setColour (warning ? theme->warning.brighter (0.3f) : theme->buttonOutline.brighter (0.4f));
        g.drawRoundedRectangle (r, 5.0f, 1.0f);
        ink = warning ? theme->warning.brighter (0.3f) : theme->text;
    }
    else
    {
        g.setColour (warning ? theme->warning : theme->outline);
        g.drawRoundedRectangle (r, 5.0f, 1.0f);
        ink = warning ? theme->warning : theme->textSecondary;
    }
    g.setFont (buttonFont());
    g.setColour (ink);
    placeText (g, text, r, juce::Justification::centred, false);
}

} // namespace vlm::ui
