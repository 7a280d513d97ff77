/*
 * Draws a plus or minus from filled bars and calls onClick on a release that releaseFires accepts.
 * The public `enabled` flag gates both the click and the hover look, and is separate from the
 * component's own enablement; the owner must repaint after changing it.
 */
#include "ui_kit/SignButton.h"

#include "ui_kit/ControlRules.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{

SignButton::SignButton (bool drawsPlus)
    : plus (drawsPlus)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

SignButton::~SignButton() = default;

void SignButton::mouseEnter (const juce::MouseEvent&)
{
    // Tracked even while `enabled` is false, so the hover look is right at the next paint once it
    // is set.
    hovered = true;
    repaint();
}

void SignButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void SignButton::mouseUp (const juce::MouseEvent& e)
{
    if (enabled && releaseFires (*this, e.position) && onClick)
        onClick();
}

void SignButton::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto r = paintedArea (*this);
    juce::Colour mark;
    if (enabled && hovered)
    {
        g.setColour (theme->hoverFill);
        g.fillRoundedRectangle (r, 4.0f);
        g.setColour (theme->buttonOutline);
        mark = theme->text;
    }
    else
    {
        g.setColour (theme->outline);
        mark = enabled ? theme->textSecondary : theme->textFaint;
    }
    g.drawRoundedRectangle (r, 4.0f, 1.0f);

    const auto c = r.getCentre();
    g.setColour (mark);
    // Each bar is 10 by 1.6, offset by half its size to centre it; the minus is the plus without
    // its upright.
    g.fillRect (juce::Rectangle<float> (c.x - 5.0f, c.y - 0.8f, 10.0f, 1.6f));
    if (plus)
        g.fillRect (juce::Rectangle<float> (c.x - 0.8f, c.y - 5.0f, 1.6f, 10.0f));
}

} // namespace vlm::ui
