/*
 * Places single lines of text by computing a baseline and translating glyphs laid out at the
 * origin. Pixel snapping goes through screen coordinates: the component's offset is added, the sum
 * is rounded on the device grid, and the offset is taken off again. Positions therefore depend on
 * the style's scale and screen offsets being current when painting.
 */
#include "ui_kit/HeaderText.h"

#include "ui_kit/KitText.h"

#include <cmath>

namespace fwk::ui::header
{

float baselineFor (const juce::Font& font, float middle, const TextStyle& style)
{
    // Capitals of height 8 around a middle of 20 put the baseline at 24. The other case centres
    // the font's full height and steps down by the ascent.
    float baseline =
        style.capCentred ? middle + text::capHeight (font) / 2.0f : middle - font.getHeight() / 2.0f + font.getAscent();
    if (style.snapToPixels)
    {
        const float scale = std::max (style.deviceScale, 0.01f);
        // With scale 1.5, screenY 10 and baseline 20.3: 30.3 * 1.5 = 45.45 rounds to 45, which is
        // 30 on screen and 20 in the component.
        baseline = std::round ((baseline + style.screenY) * scale) / scale - style.screenY;
    }
    return baseline;
}

juce::Rectangle<float> snapped (juce::Rectangle<float> r, const TextStyle& style)
{
    if (! style.snapToPixels)
        return r;
    const float scale = std::max (style.deviceScale, 0.01f);
    const auto onGrid = [scale] (float v, float offset) { return std::round ((v + offset) * scale) / scale - offset; };
    // Edges are rounded rather than position and size, so rectangles sharing an edge still meet,
    // though a width may change by up to a device pixel.
    return juce::Rectangle<float>::leftTopRightBottom (
        onGrid (r.getX(), style.screenX), onGrid (r.getY(), style.screenY), onGrid (r.getRight(), style.screenX),
        onGrid (r.getBottom(), style.screenY));
}

void drawText (juce::Graphics& g, const juce::Font& font, const juce::String& text, juce::Rectangle<float> box,
               bool centred, const TextStyle& style)
{
    if (text.isEmpty() || box.getWidth() <= 0.0f)
        return;
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, box.getWidth(), true);
    // Measured after shortening, so centring uses the width actually drawn.
    const float w = glyphs.getBoundingBox (0, -1, true).getWidth();
    const float x = centred ? box.getCentreX() - w / 2.0f : box.getX();
    glyphs.draw (g, juce::AffineTransform::translation (x, baselineFor (font, box.getCentreY(), style)));
}

juce::Rectangle<float> inkOf (const juce::Font& font, const juce::String& text)
{
    if (text.trim().isEmpty())
        return {};
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // Leaves whitespace out, unlike the width in drawText(), because just the visible marks count
    // here.
    return glyphs.getBoundingBox (0, -1, false);
}

} // namespace fwk::ui::header
