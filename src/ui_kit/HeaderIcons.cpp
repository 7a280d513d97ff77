/*
 * Builds the header's icons as vector drawables by two routes. The logo, arrows, die and floppy
 * are assembled as SVG text and parsed, while the two gears are computed as filled paths on a
 * square centred at (8, 8). Callers own what they get, and it can be null on the SVG route if
 * parsing fails, which draw() accepts. Nothing is shared or kept between calls, so a new colour
 * means building the icon again.
 */
#include "ui_kit/HeaderIcons.h"

#include <cmath>

namespace fwk::ui::icons
{
namespace
{
// Leaves the alpha out, since the SVG attributes take six digits: 0x80AABBCC becomes "#aabbcc".
// Icons built through fromSvg() are therefore opaque, while filled() keeps the colour's alpha.
juce::String hex (juce::Colour c)
{
    return "#" + c.toDisplayString (false).toLowerCase();
}

// Width, height and viewBox all use `size`, so path data in the body is written directly in
// natural-size units.
std::unique_ptr<juce::Drawable> fromSvg (int size, const juce::String& body)
{
    const juce::String svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + juce::String (size) +
                             "\" height=\"" + juce::String (size) + "\" viewBox=\"0 0 " + juce::String (size) + " " +
                             juce::String (size) + "\">" + body + "</svg>";
    if (auto xml = juce::parseXML (svg))
        return juce::Drawable::createFromSVG (*xml);
    return nullptr;
}

std::unique_ptr<juce::Drawable> filled (juce::Path p, juce::Colour c)
{
    auto d = std::make_unique<juce::DrawablePath>();
    d->setPath (std::move (p));
    d->setFill (c);
    return d;
}

// Clockwise angle from 12 o'clock around (8, 8). The cosine is subtracted because y grows
// downwards: radius 7.3 at 90 degrees gives (15.3, 8).
juce::Point<float> polar (float radius, float degreesFromTop)
{
    const float a = juce::degreesToRadians (degreesFromTop);
    return { 8.0f + radius * std::sin (a), 8.0f - radius * std::cos (a) };
}

/** A key of the logo: square top corners, bottom corners rounded by 3. */
juce::String key (float x0, float x1, float y0, float y1, const char* fill)
{
    // For key (10, 31, 9, 56) the outline runs from (10, 9) across to 31, down to 53, curves to
    // (28, 56), runs back to 13 and curves up to (10, 53). A key must be wider than 6 and taller
    // than 3 or the corners would cross.
    const auto n = [] (float v) { return juce::String (v); };
    return "<path fill=\"" + juce::String (fill) + "\" d=\"M" + n (x0) + " " + n (y0) + " H" + n (x1) + " V" +
           n (y1 - 3) + " Q" + n (x1) + " " + n (y1) + " " + n (x1 - 3) + " " + n (y1) + " H" + n (x0 + 3) + " Q" +
           n (x0) + " " + n (y1) + " " + n (x0) + " " + n (y1 - 3) + " Z\"/>";
}

std::unique_ptr<juce::Drawable> arrow (const char* pathData, juce::Colour c)
{
    return fromSvg (14, "<path d=\"" + juce::String (pathData) + "\" fill=\"none\" stroke=\"" + hex (c) +
                            "\" stroke-width=\"1.3\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
}
} // namespace

std::unique_ptr<juce::Drawable> logo()
{
    // Later elements paint over earlier ones, so the dark keys must follow the light ones: the
    // dark key from x 3 to 16 covers part of the light one starting at 10.
    return fromSvg (64, "<rect x=\"0\" y=\"0\" width=\"64\" height=\"64\" rx=\"14\" fill=\"#2aa7c4\"/>" +
                            key (10, 31, 9, 56, "#f3ece0") + key (33, 54, 9, 56, "#f3ece0") +
                            key (3, 16, 9, 37, "#161212") + key (48, 61, 9, 37, "#161212"));
}

std::unique_ptr<juce::Drawable> undo (juce::Colour c)
{
    // T mirrors the previous control point (11.3, 5.5) through (11.3, 7.9) to (11.3, 10.3), which
    // closes the hook smoothly. The redo path is the same drawing with x replaced by 14 - x, so
    // change both together.
    return arrow ("M5.5 2.8 L2.8 5.5 L5.5 8.2 M2.8 5.5 H9 Q11.3 5.5 11.3 7.9 T9 10.3 H6", c);
}

std::unique_ptr<juce::Drawable> redo (juce::Colour c)
{
    return arrow ("M8.5 2.8 L11.2 5.5 L8.5 8.2 M11.2 5.5 H5 Q2.7 5.5 2.7 7.9 T5 10.3 H8", c);
}

std::unique_ptr<juce::Drawable> die (juce::Colour c)
{
    juce::String body = "<rect x=\"1.7\" y=\"1.7\" width=\"12.6\" height=\"12.6\" rx=\"2.8\" fill=\"none\" stroke=\"" +
                        hex (c) + "\" stroke-width=\"1.4\"/>";
    // Pips sit 2.8 either side of the centre at 8, which keeps the five symmetrical when the die
    // is turned about its middle.
    for (auto [x, y] : { std::pair { 5.2, 5.2 }, { 10.8, 5.2 }, { 8.0, 8.0 }, { 5.2, 10.8 }, { 10.8, 10.8 } })
        body << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"1.2\" fill=\"" << hex (c) << "\"/>";
    return fromSvg (16, body);
}

std::unique_ptr<juce::Drawable> floppy (juce::Colour c)
{
    const auto stroke = [&] (const char* d, const char* width)
    {
        return "<path d=\"" + juce::String (d) + "\" fill=\"none\" stroke=\"" + hex (c) + "\" stroke-width=\"" +
               juce::String (width) + "\" stroke-linejoin=\"round\"/>";
    };
    return fromSvg (16, stroke ("M2.6 2.2 H11 L13.4 4.6 V13.4 H2.6 Z", "1.3") +
                            stroke ("M5.2 2.2 V6.0 H10.4 V2.2", "1.2") + stroke ("M4.6 13.4 V8.8 H11.4 V13.4", "1.2"));
}

std::unique_ptr<juce::Drawable> gear (juce::Colour c)
{
    juce::Path p;
    for (int k = 0; k < 8; ++k)
    {
        // A tooth spans 30 of its 45 degrees. For k = 0 the tip runs from -15 to 15, the flank
        // drops to the root at 19, the root ends at 26, and the line to the next tooth's start at
        // 30 forms the rising flank.
        const float at = static_cast<float> (k) * 45.0f;
        const auto toothStart = polar (7.3f, at - 15.0f);
        if (k == 0)
            p.startNewSubPath (toothStart);
        else
            p.lineTo (toothStart);
        p.lineTo (polar (7.3f, at + 15.0f));
        p.lineTo (polar (5.3f, at + 19.0f));
        p.lineTo (polar (5.3f, at + 26.0f));
    }
    p.closeSubPath();
    p.addEllipse (8.0f - 2.5f, 8.0f - 2.5f, 5.0f, 5.0f);
    // Even-odd filling turns the inner ellipse into a hole whichever way it is wound.
    p.setUsingNonZeroWinding (false);
    return filled (std::move (p), c);
}

std::unique_ptr<juce::Drawable> pathCog (juce::Colour c)
{
    juce::Path p;
    p.addEllipse (8.0f - 5.6f, 8.0f - 5.6f, 11.2f, 11.2f);
    for (int k = 0; k < 8; ++k)
    {
        juce::Path tooth;
        // The tooth reaches from y 0.24 to 3.8 while the disc starts at 2.4, so they overlap by
        // 1.4 and leave no seam. Even-odd filling would blank that overlap, hence the non-zero
        // rule below. The tooth's inner end stays 4.2 from the centre, clear of the hole's radius
        // of 2.72.
        tooth.addRoundedRectangle (8.0f - 1.24f, 8.0f - 7.76f, 2.48f, 3.56f, 0.744f);
        p.addPath (tooth, juce::AffineTransform::rotation (juce::degreesToRadians (static_cast<float> (k) * 45.0f),
                                                           8.0f, 8.0f));
    }
    // The hole runs the other way round, so non-zero winding cuts it out of the disc.
    p.startNewSubPath (8.0f, 8.0f - 2.72f);
    p.addCentredArc (8.0f, 8.0f, 2.72f, 2.72f, 0.0f, 0.0f, -juce::MathConstants<float>::twoPi, false);
    p.closeSubPath();
    p.setUsingNonZeroWinding (true);
    return filled (std::move (p), c);
}

void draw (juce::Graphics& g, const juce::Drawable* icon, float natural, float size, juce::Rectangle<float> r,
           float opacity)
{
    if (icon == nullptr || natural <= 0.0f)
        return;
    // The order matters: the icon's middle goes to the origin, is scaled there, then moves to r's
    // centre. With natural 16 and size 14, k is 0.875 and the icon's corner lands 7 left of and
    // above that centre. The size of r plays no part, so a large icon can extend past it.
    const float k = size / natural;
    const auto centre = r.getCentre();
    icon->draw (g, opacity,
                juce::AffineTransform::translation (-natural / 2.0f, -natural / 2.0f)
                    .scaled (k)
                    .translated (centre.x, centre.y));
}

} // namespace fwk::ui::icons
