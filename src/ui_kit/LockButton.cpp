/*
 * Draws a padlock around the component's centre at a fixed size and passes accepted clicks to the
 * owner. The tooltip, the colour and the shackle's shape all read `locked` when asked, so the
 * owner needs only to write it and repaint.
 */
#include "ui_kit/LockButton.h"

#include "ui_kit/ControlRules.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{

LockButton::LockButton (juce::String settingName)
    : setting (std::move (settingName))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

LockButton::~LockButton() = default;

juce::String LockButton::getTooltip()
{
    return setting + (locked ? juce::String (" locked: loading a preset doesn't change it.")
                             : juce::String (" unlocked: loading a preset changes it."));
}

void LockButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void LockButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void LockButton::mouseUp (const juce::MouseEvent& e)
{
    if (releaseFires (*this, e.position) && onClick)
        onClick();
}

void LockButton::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    g.setColour (locked ? (hovered ? theme->accentBright : theme->accent)
                        : (hovered ? theme->textSecondary : theme->textMuted));
    const auto centre = getLocalBounds().toFloat().getCentre();
    const float cx = centre.x, cy = centre.y;

    // Angles run clockwise from 12 o'clock: 9 o'clock is -pi/2, 3 o'clock +pi/2.
    const float halfPi = juce::MathConstants<float>::halfPi;
    juce::Path shackle;
    shackle.startNewSubPath (cx - 2.4f, cy);
    shackle.lineTo (cx - 2.4f, cy - 3.1f);
    // The arc starts where the left leg ends. Locked, it runs to 3 o'clock and the right leg
    // follows; unlocked, it stops 0.2 radians short, about 11 degrees, and has no right leg, which
    // leaves the shackle open.
    shackle.addCentredArc (cx, cy - 3.1f, 2.4f, 2.4f, 0.0f, -halfPi, locked ? halfPi : halfPi - 0.2f, false);
    if (locked)
        shackle.lineTo (cx + 2.4f, cy);
    g.strokePath (shackle, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // The body starts half a unit above cy, so it overlaps the legs' ends and leaves no gap.
    g.fillRoundedRectangle ({ cx - 4.0f, cy - 0.5f, 8.0f, 6.0f }, 1.5f);
}

} // namespace vlm::ui
