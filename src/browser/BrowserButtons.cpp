/*
 * Draws the small buttons of the preset browser as vector shapes and text. Each paint derives a
 * scale from the button's current height, floored at 1, and multiplies radii, strokes and glyph
 * sizes by it, so a resize needs no extra call. The square buttons let paintSquareButton lay down
 * the background, then draw their symbol over it at the same scale, worked out again. Theme
 * colours are read afresh in every paint.
 */
#include "browser/BrowserButtons.h"

#include "browser/BrowserFonts.h"
#include "ui_kit/Theme.h"

namespace fwk::ui::browser
{
namespace
{
// The half-pixel inset puts a 1 px outline on whole pixels inside the bounds: a 24 px square gives
// 0.5 to 23.5. A component without size yields an empty area, not a negative one.
juce::Rectangle<float> paintArea (const juce::Component& c)
{
    return { 0.5f, 0.5f, std::max (0.0f, (float) c.getWidth() - 1.0f), std::max (0.0f, (float) c.getHeight() - 1.0f) };
}

void quietButton (juce::Button& b)
{
    b.setWantsKeyboardFocus (false);
    b.setMouseClickGrabsKeyboardFocus (false);
    b.setMouseCursor (juce::MouseCursor::PointingHandCursor);
}
} // namespace

FooterButton::FooterButton (const juce::String& caption, bool isPrimary)
    : juce::Button (caption)
    , primary (isPrimary)
{
    setButtonText (caption);
    quietButton (*this);
}

FooterButton::~FooterButton() = default;

void FooterButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto theme = theme::current();
    const float b = std::max (1.0f, (float) getHeight() / 20.0f);
    const bool active = highlighted || down || primary;
    const auto area = paintArea (*this);
    // Hovering fills only a primary button, whose outline is coloured already; the others show a
    // hover by their outline and fill when pressed.
    if (down || (highlighted && primary))
    {
        g.setColour (colour.withAlpha (0.12f));
        g.fillRoundedRectangle (area, 5.0f * b);
    }
    g.setColour (active ? colour : theme->buttonOutline);
    g.drawRoundedRectangle (area, 5.0f * b, b);
    g.setColour (active ? colour.brighter (0.7f) : theme->chevron);
    g.setFont (browserFont (9.0f * b, "Bold"));
    text::drawCapCentred (g, getButtonText(), getLocalBounds().toFloat());
}

void paintSquareButton (juce::Graphics& g, juce::Button& button, bool lit)
{
    const auto theme = theme::current();
    const float b = std::max (1.0f, (float) button.getHeight() / 24.0f);
    const auto area = paintArea (button);
    g.setColour (theme->fieldBackground);
    g.fillRoundedRectangle (area, 4.0f * b);
    g.setColour (lit ? theme->accentEdge : theme->fieldOutline);
    g.drawRoundedRectangle (area, 4.0f * b, b);
}

NewFolderButton::NewFolderButton()
    : juce::Button ("new folder")
{
    quietButton (*this);
}

NewFolderButton::~NewFolderButton() = default;

void NewFolderButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const bool lit = highlighted || down;
    paintSquareButton (g, *this, lit);
    const float b = std::max (1.0f, (float) getHeight() / 24.0f);
    const auto box = juce::Rectangle<float> (13.0f * b, 12.0f * b).withCentre (paintArea (*this).getCentre());
    const auto theme = theme::current();
    drawGlyph (g, box, lit ? theme->accentBright : theme->icon, b);
}

// `scale` sets only the stroke width and the shape follows `area`, so a caller enlarges both
// together. Points are fractions of the area: in a 13 by 12 box the plus is 0.25 * 13 = 3.25 wide
// and 0.2727 * 12 = 3.27 high, nearly equal arms.
void NewFolderButton::drawGlyph (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float scale)
{
    const auto at = [area] (float fx, float fy) {
        return juce::Point<float> { area.getX() + fx * area.getWidth(), area.getY() + fy * area.getHeight() };
    };
    juce::Path folder;
    // Runs clockwise from the upper left; each curve's control point is the corner it rounds, and
    // closing the path draws the left side.
    folder.startNewSubPath (at (0.0833f, 0.2182f));
    folder.quadraticTo (at (0.0833f, 0.1273f), at (0.1667f, 0.1273f));
    folder.lineTo (at (0.3667f, 0.1273f));
    folder.lineTo (at (0.45f, 0.2364f));
    folder.lineTo (at (0.8333f, 0.2364f));
    folder.quadraticTo (at (0.9167f, 0.2364f), at (0.9167f, 0.3273f));
    folder.lineTo (at (0.9167f, 0.7818f));
    folder.quadraticTo (at (0.9167f, 0.8727f), at (0.8333f, 0.8727f));
    folder.lineTo (at (0.1667f, 0.8727f));
    folder.quadraticTo (at (0.0833f, 0.8727f), at (0.0833f, 0.7818f));
    folder.closeSubPath();
    juce::Path plus;
    plus.startNewSubPath (at (0.5f, 0.4182f));
    plus.lineTo (at (0.5f, 0.6909f));
    // A second sub-path, so that no line joins the two arms.
    plus.startNewSubPath (at (0.375f, 0.5545f));
    plus.lineTo (at (0.625f, 0.5545f));
    const juce::PathStrokeType stroke (1.1f * scale, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (colour);
    g.strokePath (folder, stroke);
    g.strokePath (plus, stroke);
}

MoreButton::MoreButton()
    : juce::Button ("more")
{
    quietButton (*this);
}

MoreButton::~MoreButton() = default;

void MoreButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const bool lit = highlighted || down || getToggleState();
    paintSquareButton (g, *this, lit);
    const auto theme = theme::current();
    const float b = std::max (1.0f, (float) getHeight() / 24.0f);
    const auto c = paintArea (*this).getCentre();
    const float d = 2.2f * b;
    g.setColour (lit ? theme->accentBright : theme->icon);
    // At scale 1 in a 24 px square the dots centre on x = 8, 12 and 16.
    for (int i = -1; i <= 1; ++i)
        g.fillEllipse (c.x + (float) i * 4.0f * b - d / 2.0f, c.y - d / 2.0f, d, d);
}

} // namespace fwk::ui::browser
