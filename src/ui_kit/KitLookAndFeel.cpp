/*
 * Draws rotary sliders as a themed knob, scaled from a design 68 units across. The slider callback
 * picks a centred square and reads two flags from the slider's properties, then hands over to the
 * dial painter, which needs no slider. Painting goes from back to front: shadow, rings, value arc,
 * face, then pointer, so reordering the steps changes what covers what. The dial fetches the theme
 * at each paint.
 */
#include "ui_kit/KitLookAndFeel.h"

#include "ui_kit/KeptShadow.h"
#include "ui_kit/Theme.h"

#include <cmath>

namespace fwk::ui
{
namespace
{
// Travel to either side of 12 o'clock, 270 degrees in total.
constexpr float kSweepDegrees = 135.0f;
constexpr float kGlowOuterFactor = 0.025555553f;
constexpr float kGlowInnerFactor = 0.10222221f;

/** A point at an angle measured clockwise from 12 o'clock. */
juce::Point<float> around (juce::Point<float> c, float radius, float angle)
{
    return { c.x + radius * std::sin (angle), c.y - radius * std::cos (angle) };
}

// Approximates the arc with straight pieces; the full rings use 180 of them over 270 degrees, or
// 1.5 degrees each.
juce::Path arcPath (juce::Point<float> c, float radius, float from, float to, int segments)
{
    juce::Path p;
    p.startNewSubPath (around (c, radius, from));
    for (int i = 1; i <= segments; ++i)
        p.lineTo (around (c, radius, from + (to - from) * static_cast<float> (i) / static_cast<float> (segments)));
    return p;
}

juce::PathStrokeType roundStroke (float w)
{
    return { w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}
} // namespace

LookAndFeel::LookAndFeel()
{
    const auto theme = theme::current();
    // Copied once at construction. drawKnobDial() does not use these two ids but reads the theme
    // directly.
    setColour (juce::Slider::rotarySliderFillColourId, theme->accent);
    setColour (juce::Slider::rotarySliderOutlineColourId, theme->knobTrack);
}

LookAndFeel::~LookAndFeel() = default;

void LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                    float, juce::Slider& slider)
{
    const auto& props = slider.getProperties();
    // A slider without these properties is drawn as unipolar and active. The slider's own start
    // and end angles are ignored in favour of the fixed sweep.
    const bool bipolar = props.getWithDefault ("bipolar", false);
    const bool active = props.getWithDefault ("active", true);
    const auto area = juce::Rectangle<int> (x, y, width, height).toFloat();
    const float side = std::min (area.getWidth(), area.getHeight());
    drawKnobDial (g, juce::Rectangle<float> (side, side).withCentre (area.getCentre()), sliderPos, bipolar, active);
}

void LookAndFeel::drawKnobDial (juce::Graphics& g, juce::Rectangle<float> area, float value, bool bipolar, bool active)
{
    if (! area.isFinite() || ! std::isfinite (value) || area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;
    const auto theme = theme::current();
    // An area 68 wide gives u = 1. The scale comes from the width alone, so the area is expected
    // to be square.
    const float u = (area.getWidth() / 2.0f) / 34.0f;
    const auto c = area.getCentre();
    const float sweep = juce::degreesToRadians (kSweepDegrees);
    // Value 0 maps to -135 degrees, 0.5 to 0 and 1 to 135. The value is not clamped, so one
    // outside 0 to 1 turns past the ends of the track.
    const float a = juce::degreesToRadians (value * 270.0f - kSweepDegrees);
    const float start = bipolar ? 0.0f : -sweep;

    const auto face = juce::Rectangle<float> (42.0f * u, 42.0f * u).withCentre (c);
    // Both lengths are cut to whole pixels: at u = 1 the radius is 8 and the drop 3. Below u =
    // 0.125 the radius becomes 0 and no shadow is drawn.
    drawKeptShadow (g, face, theme->shadow, static_cast<int> (8.0f * u), { 0, static_cast<int> (3.0f * u) });

    g.setColour (theme->knobRing);
    g.strokePath (arcPath (c, 34.0f * u, -sweep, sweep, 180), juce::PathStrokeType (1.25f * u));
    g.setColour (theme->knobTrack);
    g.strokePath (arcPath (c, 28.0f * u, -sweep, sweep, 180), juce::PathStrokeType (2.25f * u));

    // Marks the zero point at 12 o'clock. It comes before the value arc, which starts there and
    // paints over it.
    if (bipolar)
    {
        g.setColour (active ? theme->accent : theme->knobMark);
        g.fillEllipse (juce::Rectangle<float> (2.25f * u, 2.25f * u).withCentre ({ c.x, c.y - 28.0f * u }));
    }

    // At the start position there is no arc to draw: value 0 when unipolar, 0.5 when bipolar.
    // Skipping it also avoids a dot from the rounded ends.
    if (active && std::abs (a - start) > 0.0001f)
    {
        const int n = std::max (2, static_cast<int> (std::ceil (std::abs (a - start) / juce::degreesToRadians (1.5f))));
        const auto arc = arcPath (c, 28.0f * u, start, a, n);
        g.setColour (theme->glow.withMultipliedAlpha (kGlowOuterFactor));
        // Strokes go from wide to narrow, 6.25, 4.25 and 2.25 units, so the faint glow shows at
        // both sides of the solid arc.
        g.strokePath (arc, roundStroke (4.0f * u + 2.25f * u));
        g.setColour (theme->glow.withMultipliedAlpha (kGlowInnerFactor));
        g.strokePath (arc, roundStroke (2.0f * u + 2.25f * u));
        g.setColour (theme->accent);
        g.strokePath (arc, roundStroke (2.25f * u));
    }

    // The highlight sits up and left of the middle. The farthest point of the rim is about 32.4
    // units from it, within the gradient's 41, so the rim stops short of the full bottom colour.
    const juce::Point<float> light { face.getX() + 0.34f * 42.0f * u, face.getY() + 0.28f * 42.0f * u };
    juce::ColourGradient shade (theme->knobFaceTop, light, theme->knobFaceBottom, light.translated (41.0f * u, 0.0f),
                                true);
    shade.addColour (0.58, theme->knobFaceMiddle);
    g.setGradientFill (shade);
    g.fillEllipse (face);
    g.setColour (theme->knobHighlight);
    g.drawEllipse (face, 1.25f * u);

    if (active)
    {
        juce::Path glowLine;
        glowLine.startNewSubPath (around (c, 11.0f * u, a));
        // Spans the same radii, 11 to 18, as the pointer painted over it below.
        glowLine.lineTo (around (c, 18.0f * u, a));
        g.setColour (theme->glowSoft.withMultipliedAlpha (kGlowOuterFactor));
        g.strokePath (glowLine, roundStroke (8.0f / 3.0f * u + 2.5f * u));
        g.setColour (theme->glowSoft.withMultipliedAlpha (kGlowInnerFactor));
        g.strokePath (glowLine, roundStroke (4.0f / 3.0f * u + 2.5f * u));
    }
    juce::Path bar;
    const float w = 2.5f * u;
    // Built upright with a circle at both ends, then turned about the centre by the angle used for
    // the arc and glow, so all three line up. At value 0.5 it points straight up.
    bar.addRectangle (c.x - w / 2.0f, c.y - 18.0f * u, w, 7.0f * u);
    bar.addEllipse (juce::Rectangle<float> (w, w).withCentre ({ c.x, c.y - 18.0f * u }));
    bar.addEllipse (juce::Rectangle<float> (w, w).withCentre ({ c.x, c.y - 11.0f * u }));
    g.setColour (active ? theme->accentBright : theme->knobMark);
    g.fillPath (bar, juce::AffineTransform::rotation (a, c.x, c.y));
}

} // namespace fwk::ui
