#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fwk::ui
{

/** A blurred elliptical shadow of r in colour c, drawn `offset` away. Each distinct shadow (sub-
    pixel position included) is blurred once and kept in the framework's image cache for 20 s
    after its last use. Nothing when radius is under 1 or r is empty. Message thread. */
void drawKeptShadow (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, int radius, juce::Point<int> offset);

/** The cache key of such a shadow. */
juce::int64 keptShadowKey (juce::Rectangle<float> r, juce::Colour c, int radius, juce::Point<int> offset);

/** The shadow's image, from the cache or made and stored there. */
juce::Image keptShadowImage (juce::Rectangle<float> r, juce::Colour c, int radius, juce::Point<int> offset);

} // namespace fwk::ui
