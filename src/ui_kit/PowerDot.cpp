/*
 * Paints the dot of a toggle button, centred by dotArea and snapped to whole pixels.
 */
#include "ui_kit/PowerDot.h"

#include "ui_kit/Glow.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace fwk::ui
{

juce::Rectangle<float> PowerDot::dotArea (juce::Rectangle<int> bounds)
{
    // Taking off the position makes the result local to the bounds; a 20 px side gives 10 - 4.5 =
    // 5.5, rounded to 6.
    const auto centre = bounds.toFloat().getCentre() - bounds.getPosition().toFloat();
    return { std::round (centre.x - 4.5f), std::round (centre.y - 4.5f), 9.0f, 9.0f };
}

void PowerDot::paintButton (juce::Graphics& g, bool isMouseOver, bool)
{
    const auto theme = theme::current();
    const auto dot = dotArea (getLocalBounds());
    if (getToggleState())
    {
        drawGlow (g, dot.getCentre(), 4.5f, 6.0f, theme->glow);
        g.setColour (theme->accent);
        g.fillEllipse (dot);
    }
    else
    {
        g.setColour (isMouseOver ? theme->dotRingHover : theme->dotRing);
        // Half the stroke is inset, keeping the ring inside the square.
        g.drawEllipse (dot.reduced (0.5f), 1.0f);
    }
}

} // namespace fwk::ui
