/*
 * Turns mouse events into clicks and draws the button from the flags they leave behind. A press
 * either runs a callback at once or only lights the button, and the release then decides whether
 * onClick runs. One flag carries over from press to release, so that a press taken by onPopupClick
 * does not click as well.
 */
#include "ui_kit/MiniButton.h"

#include "ui_kit/ControlRules.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{

MiniButton::MiniButton (juce::String captionText)
    : caption (std::move (captionText))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

MiniButton::~MiniButton() = default;

void MiniButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void MiniButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    pressed = false;
    repaint();
}

void MiniButton::mouseDown (const juce::MouseEvent& e)
{
    // The popup gesture of either platform: the right button, or Ctrl with any button.
    const bool popupClick = e.mods.isPopupMenu() || e.mods.isRightButtonDown() || e.mods.isCtrlDown();
    if (popupClick && onPopupClick)
    {
        // Set before the callback, so a release that arrives while it runs is already barred from
        // clicking. A disabled button leaves it false and falls through, where `enabled` stops the
        // rest.
        popupPressed = enabled;
        if (enabled)
        {
            onPopupClick();
            return;
        }
    }
    else
    {
        popupPressed = false;
    }

    if (firesOnPress)
    {
        if (enabled && ! menuOpen && onClick)
            onClick();
        return;
    }
    // Only isPressed() and the drawing use this; mouseUp judges the release by its position.
    pressed = enabled;
    repaint();
}

void MiniButton::mouseUp (const juce::MouseEvent& e)
{
    const bool tookPopup = std::exchange (popupPressed, false);
    if (! tookPopup && ! firesOnPress && enabled && releaseFires (*this, e.position))
    {
        if (toggle)
            on = ! on;
        // Members are still written after this returns, so onClick must not delete the button.
        if (onClick)
            onClick();
    }
    pressed = false;
    repaint();
}

void MiniButton::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto r = paintedArea (*this);
    const bool lit = on || pressed;
    juce::Colour ink;
    // Lit wins over hover, and a disabled toggle that is on keeps its fill with faint ink.
    if (lit)
    {
        g.setColour (theme->accentFill);
        g.fillRoundedRectangle (r, 4.0f);
        g.setColour (theme->focusRing);
        ink = enabled ? theme->accentBright : theme->textFaint;
    }
    else if (enabled && hovered)
    {
        g.setColour (theme->hoverFill);
        g.fillRoundedRectangle (r, 4.0f);
        g.setColour (theme->buttonOutline);
        ink = theme->textSecondary;
    }
    else
    {
        g.setColour (theme->outline);
        ink = enabled ? theme->textMuted : theme->textFaint;
    }
    g.drawRoundedRectangle (r, 4.0f, 1.0f);

    g.setColour (ink);
    if (icon.isEmpty())
    {
        g.setFont (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 10.0f, "Bold"));
        placeText (g, caption, r, juce::Justification::centred, false);
        return;
    }
    // The icon is moved, never scaled: bounds centred on (4, 4) in an area centred on (12, 12)
    // shift by (8, 8).
    const auto offset = r.getCentre() - icon.getBounds().getCentre();
    g.strokePath (icon, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  juce::AffineTransform::translation (offset));
}

} // namespace vlm::ui
