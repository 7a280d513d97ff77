/*
 * Builds glows without any blur: the rectangle version stacks thin outline bands, the round one
 * uses a single radial gradient. Both fade by the square of the remaining distance, from the same
 * peak alpha.
 */
#include "ui_kit/Glow.h"

#include <algorithm>
#include <cmath>

namespace fwk::ui
{
namespace
{
constexpr float kGlowAlpha = 0.23f;
}

void drawGlow (juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius, float spread, juce::Colour c)
{
    // The comparisons are negated so that NaN fails them too and draws nothing.
    if (! (spread > 0.0f) || ! (r.getWidth() > 0.0f) || ! (r.getHeight() > 0.0f) || ! std::isfinite (spread) ||
        ! r.isFinite() || ! std::isfinite (cornerRadius))
        return;
    // Rings are about half a unit wide: a spread of 7 gives 14 of them.
    const int n = std::max (1, static_cast<int> (std::round (2.0f * spread)));
    for (int i = 0; i < n; ++i)
    {
        const float inner = spread * static_cast<float> (i) / static_cast<float> (n);
        const float outer = spread * static_cast<float> (i + 1) / static_cast<float> (n);
        juce::Path ring;
        ring.addRoundedRectangle (r.expanded (outer), std::max (0.0f, cornerRadius + outer));
        ring.addRoundedRectangle (r.expanded (inner), std::max (0.0f, cornerRadius + inner));
        // Even-odd filling leaves the inner rectangle empty, so only the band between the two
        // outlines is painted and neighbouring rings do not build up.
        ring.setUsingNonZeroWinding (false);
        // Sampled at the middle of the ring: with 14 rings the first has a fade of about 0.96.
        const float fade = 1.0f - (static_cast<float> (i) + 0.5f) / static_cast<float> (n);
        g.setColour (c.withMultipliedAlpha (kGlowAlpha * fade * fade));
        g.fillPath (ring);
    }
}

void drawGlow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, juce::Colour c)
{
    const float reach = radius + spread;
    if (! (spread > 0.0f) || ! (reach > 0.0f) || ! std::isfinite (reach) || ! centre.isFinite())
        return;
    juce::ColourGradient gradient (c.withMultipliedAlpha (kGlowAlpha), centre, c.withAlpha (0.0f),
                                   centre.translated (reach, 0.0f), true);
    for (int k = 0; k < 5; ++k)
    {
        const float fade = 1.0f - static_cast<float> (k) / 5.0f;
        // For radius 7.5 and spread 7 the reach is 14.5, so the stops run from about 0.52 to 0.90.
        // Inside the first stop the colour is constant. The limit covers a negative radius.
        const float at = juce::jlimit (0.0f, 1.0f, (radius + static_cast<float> (k) * 0.2f * spread) / reach);
        gradient.addColour (at, c.withMultipliedAlpha (kGlowAlpha * fade * fade));
    }
    g.setGradientFill (gradient);
    g.fillEllipse (juce::Rectangle<float> (2.0f * reach, 2.0f * reach).withCentre (centre));
}

} // namespace fwk::ui
