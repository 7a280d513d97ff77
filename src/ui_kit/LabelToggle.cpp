/*
 * Lays a caption against the right edge with a check box before it, and reports clicks without
 * changing its own state. captionSpan decides how much width the caption gets, and both box and
 * paint start from it, so text and box can't drift apart. The owner has to repaint after writing
 * `on`, since a plain field triggers nothing.
 */
#include "ui_kit/LabelToggle.h"

#include "ui_kit/ControlRules.h"
#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"
#include "ui_kit/Theme.h"

namespace vlm::ui
{
namespace
{
juce::Font toggleFont()
{
    return fwk::ui::text::fontStyled ("Segoe UI Variable Text", 10.0f, "Bold");
}
} // namespace

LabelToggle::LabelToggle (juce::String captionText, juce::String tooltipWhenOn, juce::String tooltipWhenOff)
    : caption (std::move (captionText))
    , tooltipOn (std::move (tooltipWhenOn))
    , tooltipOff (std::move (tooltipWhenOff))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

LabelToggle::~LabelToggle() = default;

float LabelToggle::captionSpan() const
{
    // One spare unit is added to the measured text, and the span never exceeds the component's
    // width.
    return std::min (fwk::ui::text::width (toggleFont(), caption) + 1.0f, static_cast<float> (getWidth()));
}

juce::Rectangle<float> LabelToggle::box() const
{
    const float w = static_cast<float> (getWidth());
    const float t = captionSpan();
    // For width 100 and span 40, u is 56 and the box runs from 47 to 56, four short of the caption
    // at 60. When fewer than 9 are left, the box keeps its size and is centred on what remains, so
    // it may start left of 0.
    const float u = w - t - std::min (w - t, 4.0f);
    const float s = std::min (u, 9.0f);
    return { u - s + (s - 9.0f) / 2.0f, (static_cast<float> (getHeight()) - 9.0f) / 2.0f, 9.0f, 9.0f };
}

void LabelToggle::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void LabelToggle::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void LabelToggle::mouseUp (const juce::MouseEvent& e)
{
    if (releaseFires (*this, e.position) && onClick)
        onClick();
}

void LabelToggle::paint (juce::Graphics& g)
{
    const auto theme = fwk::ui::theme::current();
    const auto c =
        on ? (hovered ? theme->accentBright : theme->accent) : (hovered ? theme->textSecondary : theme->textMuted);
    const float w = static_cast<float> (getWidth());
    const float t = captionSpan();
    g.setFont (toggleFont());
    g.setColour (c);
    placeText (g, caption, { w - t, 0.0f, t, static_cast<float> (getHeight()) }, juce::Justification::centredRight,
               false);

    const auto b = box();
    if (on)
    {
        g.fillRoundedRectangle (b, 2.0f);
        juce::Path tick;
        tick.startNewSubPath (b.getX() + 2.0f, b.getY() + 4.5f);
        tick.lineTo (b.getX() + 3.8f, b.getY() + 6.7f);
        tick.lineTo (b.getX() + 7.2f, b.getY() + 2.2f);
        // The tick takes the field's background colour so that it looks cut out of the filled box.
        g.setColour (theme->fieldBackground);
        g.strokePath (tick, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    else
    {
        // Insetting by half a unit keeps the one-wide outline inside the same 9 by 9 square that
        // the filled state covers.
        g.drawRoundedRectangle ({ b.getX() + 0.5f, b.getY() + 0.5f, 8.0f, 8.0f }, 2.0f, 1.0f);
    }
}

} // namespace vlm::ui
