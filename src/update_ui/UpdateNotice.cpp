/*
 * Shows a clickable line of text that shrinks to fit its space and hides when it would get too
 * small. placementIn() works out scale, bounds and visibility without changing anything; placeIn()
 * applies them and keeps the scale, so paint() draws at the size that was measured.
 */
#include "update_ui/UpdateNotice.h"

#include "ui_kit/ControlRules.h"
#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

#include <algorithm>
#include <cmath>

namespace fwk::ui
{

UpdateNotice::UpdateNotice()
{
    setTitle (text);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

juce::Font UpdateNotice::fontAt (float textScale)
{
    return text::font ("Segoe UI Variable Text", 12.5f * textScale, false);
}

int UpdateNotice::widthAt (float textScale) const
{
    // Rounded up, plus 2 px on either side; paint() starts its text at 2.
    return (int) std::ceil (text::width (fontAt (textScale), text)) + 4;
}

UpdateNotice::Placement UpdateNotice::placementIn (juce::Rectangle<int> space, bool newerKnown) const
{
    const auto room = space.getWidth() - 14;
    const auto full = widthAt (1.0f);
    // The 0.97 gives slack, as the rounding and the fixed 4 px do not shrink with the font. Room
    // 90 for a full width of 100 gives 0.873.
    const auto wanted = room >= full ? 1.0f : (float) room / (float) full * 0.97f;

    Placement p;
    p.scale = std::clamp (wanted, 0.7f, 1.0f);
    const auto width = widthAt (p.scale);
    p.bounds = space.withLeft (space.getRight() - width);
    // Tests the unclamped scale: room 70 of 100 gives 0.679, so the notice hides although `scale`
    // reads 0.7.
    p.visible = wanted >= 0.7f && room >= width && newerKnown;
    return p;
}

void UpdateNotice::placeIn (juce::Rectangle<int> space, bool newerKnown)
{
    const auto p = placementIn (space, newerKnown);
    // A new scale needs its own repaint, since the bounds may stay the same.
    if (p.scale != scale)
    {
        scale = p.scale;
        repaint();
    }
    setBounds (p.bounds);
    setVisible (p.visible);
}

void UpdateNotice::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void UpdateNotice::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void UpdateNotice::mouseUp (const juce::MouseEvent& e)
{
    if (vlm::ui::releaseFires (*this, e.position) && onClick)
        onClick();
}

void UpdateNotice::paint (juce::Graphics& g)
{
    const auto theme = theme::current();
    g.setColour (hovered ? theme->warning.brighter (0.3f) : theme->warning);
    text::drawOnCapBand (g, fontAt (scale), text, 2.0f, (float) getHeight() / 2.0f, (float) getWidth() - 2.0f);
}

} // namespace fwk::ui
