/*
 * Draws the row's small icons as vector shapes worked out from an area and a scale. The line icons
 * turn fractions of a box into a path through addLine and at, then go through stroke; the dots and
 * the star are computed around the area's centre. Nothing is kept between calls. Only drawStar
 * sets its own colour, so the other icons come out in whatever colour the caller has set on the
 * Graphics.
 */
#include "browser/RowComponent.h"

#include "ui_kit/Theme.h"

#include <cmath>

namespace fwk::ui
{
namespace
{
const juce::PathStrokeType::JointStyle kCurved = juce::PathStrokeType::curved;

// Fractions count from the top left with y downward: (0.5, 0.1) in a 9 by 9 box at the origin is
// (4.5, 0.9).
juce::Point<float> at (juce::Rectangle<float> box, float fx, float fy)
{
    return { box.getX() + fx * box.getWidth(), box.getY() + fy * box.getHeight() };
}

/** An open or closed polyline through fractions of the box. */
void addLine (juce::Path& path, juce::Rectangle<float> box, std::initializer_list<juce::Point<float>> points,
              bool closed)
{
    bool first = true;
    for (const auto& p : points)
    {
        const auto q = at (box, p.x, p.y);
        if (first)
            path.startNewSubPath (q);
        else
            path.lineTo (q);
        first = false;
    }
    if (closed)
        path.closeSubPath();
}

void stroke (juce::Graphics& g, const juce::Path& path, float thickness)
{
    g.strokePath (path, juce::PathStrokeType (thickness, kCurved, juce::PathStrokeType::rounded));
}
} // namespace

void PresetBrowser::RowComponent::drawChevron (juce::Graphics& g, juce::Rectangle<float> area, bool folded, float scale)
{
    juce::Path path;
    // Folded points right and open points down; the second shape is the first with x and y
    // swapped.
    if (folded)
        addLine (path, area, { { 0.3125f, 0.125f }, { 0.6875f, 0.5f }, { 0.3125f, 0.875f } }, false);
    else
        addLine (path, area, { { 0.125f, 0.3125f }, { 0.5f, 0.6875f }, { 0.875f, 0.3125f } }, false);
    stroke (g, path, 1.2f * scale);
}

void PresetBrowser::RowComponent::drawMoreIcon (juce::Graphics& g, juce::Rectangle<float> area, float scale)
{
    const auto c = area.getCentre();
    const float d = 1.8f * scale;
    // The dots' centres lie 3.2 * scale apart; fillEllipse takes a top left corner, hence the half
    // diameter taken off.
    for (int i = -1; i <= 1; ++i)
        g.fillEllipse (c.x + (float) i * 3.2f * scale - d / 2.0f, c.y - d / 2.0f, d, d);
}

void PresetBrowser::RowComponent::drawExportIcon (juce::Graphics& g, juce::Rectangle<float> area, float scale)
{
    // The icon's size depends on the scale alone; the area gives only the centre.
    const auto box = juce::Rectangle<float> (9.0f * scale, 9.0f * scale).withCentre (area.getCentre());
    juce::Path path;
    addLine (path, box, { { 0.5f, 0.65f }, { 0.5f, 0.1f } }, false);
    addLine (path, box, { { 0.28f, 0.32f }, { 0.5f, 0.1f }, { 0.72f, 0.32f } }, false);
    addLine (path, box, { { 0.15f, 0.65f }, { 0.15f, 0.85f }, { 0.85f, 0.85f }, { 0.85f, 0.65f } }, false);
    stroke (g, path, 1.1f * scale);
}

void PresetBrowser::RowComponent::drawStar (juce::Graphics& g, juce::Rectangle<float> area, bool filled, float scale)
{
    const auto theme = theme::current();
    const auto c = area.getCentre();
    const float outer = 0.42f * area.getWidth();
    const float inner = 0.42f * outer;
    juce::Path star;
    for (int i = 0; i < 10; ++i)
    {
        // Ten corners, 36 degrees apart, take the outer and inner radius in turn. Sine for x and
        // minus cosine for y put corner 0 straight up and run clockwise. An area 20 wide gives
        // radii of 8.4 and 3.528.
        const float radius = i % 2 == 0 ? outer : inner;
        const float angle = juce::degreesToRadians (36.0f * (float) i);
        const juce::Point<float> p { c.x + radius * std::sin (angle), c.y - radius * std::cos (angle) };
        if (i == 0)
            star.startNewSubPath (p);
        else
            star.lineTo (p);
    }
    star.closeSubPath();
    if (filled)
    {
        g.setColour (theme->warning);
        g.fillPath (star);
    }
    else
    {
        g.setColour (theme->dotRing);
        g.strokePath (star, juce::PathStrokeType (scale, juce::PathStrokeType::mitered));
    }
}

void PresetBrowser::RowComponent::drawMoveIcon (juce::Graphics& g, juce::Rectangle<float> area, float scale)
{
    const auto box = juce::Rectangle<float> (10.0f * scale, 9.0f * scale).withCentre (area.getCentre());
    juce::Path path;
    addLine (path, box,
             { { 0.1f, 0.2444f },
               { 0.1f, 0.7556f },
               { 0.9f, 0.7556f },
               { 0.9f, 0.3778f },
               { 0.5f, 0.3778f },
               { 0.4f, 0.2444f } },
             true);
    stroke (g, path, 1.1f * scale);
}

} // namespace fwk::ui
