/*
 * Lays out and draws a text with a small down chevron after it, and tells whether typed text
 * begins like a number. placeTextWithCaret gets the fitted font and both x positions from
 * layOutTextWithCaret, draws the glyphs from the same line, then strokes the chevron.
 */
#include "ui_kit/TextCaret.h"

#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"

#include <cmath>

namespace vlm::ui
{

CaretLayout layOutTextWithCaret (const juce::Font& font, const juce::String& text, juce::Rectangle<float> r)
{
    const float avail = r.getWidth() - 14.0f;
    CaretLayout layout;
    layout.font = fittedFont (font, text, avail);
    // A limit is set only when the fitted font is still too wide; at least 1, because 0 would mean
    // no limit.
    layout.lineWidth = fwk::ui::text::width (layout.font, text) > avail ? std::max (avail, 1.0f) : 0.0f;

    const auto& line = detail::lineOf (layout.font, text, layout.lineWidth);
    const bool inked = line.ink.getWidth() > 0.0f && line.ink.getHeight() > 0.0f;
    const float leftEdge = inked ? line.ink.getX() : line.box.getX();
    const float caretOffset = line.box.getRight() + 7.0f + 3.5f;
    // With r from 0 to 100, ink starting at 1 and the box ending at 40, caretOffset is 50.5 and
    // textX 22.45: 23.45 stays free on both sides.
    layout.textX = r.getX() + r.getWidth() / 2.0f - (leftEdge + caretOffset + 3.6f) / 2.0f;
    layout.caretX = layout.textX + caretOffset;
    return layout;
}

void placeTextWithCaret (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r,
                         juce::Colour caretColour)
{
    if (! r.isFinite() || r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;
    const auto layout = layOutTextWithCaret (g.getCurrentFont(), text, r);
    const float centreY = r.getY() + r.getHeight() / 2.0f;
    if (text.isNotEmpty())
        detail::lineOf (layout.font, text, layout.lineWidth)
            .glyphs.draw (
                g, juce::AffineTransform::translation (layout.textX, centreY + capHeightOf (layout.font) / 2.0f));
    g.setColour (caretColour);
    drawMenuCaret (g, layout.caretX, centreY);
}

void drawMenuCaret (juce::Graphics& g, float x, float y)
{
    if (! std::isfinite (x) || ! std::isfinite (y))
        return;
    juce::Path p;
    p.startNewSubPath (x - 3.0f, y - 1.5f);
    p.lineTo (x, y + 1.5f);
    p.lineTo (x + 3.0f, y - 1.5f);
    g.strokePath (p, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

bool startsWithNumber (const juce::String& typed)
{
    const auto text = typed.trim();
    int i = text.startsWithChar ('-') || text.startsWithChar ('+') ? 1 : 0;
    // For "-.5" the digit is sought at index 2. "+0x10" passes that test but is refused below,
    // after its sign is skipped.
    const auto at = text[i];
    const int digitAt = at == '.' || at == ',' ? i + 1 : i;
    if (! juce::CharacterFunctions::isDigit (text[digitAt]))
        return false;
    return ! text.substring (i).startsWithIgnoreCase ("0x");
}

} // namespace vlm::ui
