#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fwk::ui
{

/** A soft glow round a rounded rectangle: round(2 * spread) rings (at least one), each fading
    quadratically outward from alpha 0.23 of c. Nothing when spread or r is empty. */
void drawGlow (juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius, float spread, juce::Colour c);

/** A soft round glow reaching radius + spread from the centre. Nothing when spread is 0 or less
    or the reach is 0 or less. */
void drawGlow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, juce::Colour c);

} // namespace fwk::ui
