/*
 * Decides how a note value looks and paints it as vector paths, alone or inside a line of text.
 * noteShape picks the head, flags, dot and tuplet number, and both noteWidth and drawNote work
 * from it, so the measured width suits what is drawn. partsOf does the same for mixed text:
 * noteTextWidth and drawNoteText share its measurements.
 */
#include "curve_view/NoteGlyph.h"

#include "ui_kit/KitText.h"
#include "ui_kit/PlaceText.h"

#include <cmath>

namespace vlm::ui
{
namespace
{
const char* const kFamily = "Segoe UI Variable Text";

/** Flags of the plain value 1/l: none down to the quarter, then one per halving. */
int32_t flagsOf (int64_t l)
{
    // So 4 gives no flag, 8 gives one and 16 gives two.
    int32_t flags = 0;
    for (auto d = l; d >= 8; d /= 2)
        ++flags;
    return flags;
}
} // namespace

NoteShape noteShape (vlm::NoteValue v)
{
    NoteShape s;
    const auto n = (int64_t) v.numerator;
    const auto d = (int64_t) v.denominator;
    if (n <= 0 || d <= 0)
        return s;
    // Three over an even denominator is a dotted note of twice the length of 1/d: 3/8 is a dotted
    // quarter, filled and without flags, 3/4 a dotted half with a hollow head. For 3/32 the flags
    // start at 1 and the loop adds one, giving a dotted sixteenth.
    if (n == 3 && d % 2 == 0)
    {
        s.dotted = true;
        s.hollow = d <= 4;
        if (d >= 10)
        {
            s.flags = 1;
            for (auto x = d; x >= 20; x /= 2)
                ++s.flags;
        }
        return s;
    }
    // Splits the denominator into a power of two and an odd rest; a rest above 1 becomes the
    // tuplet number.
    auto odd = d;
    int k = 0;
    while (odd % 2 == 0)
    {
        odd /= 2;
        ++k;
    }
    // The plain note that carries the tuplet. For 1/12 the rest is 3 and k is 2, so l is 8: a
    // triplet eighth with one flag. For 1/20 the rest is 5 and l is 16, with two flags. The limit
    // of 62 keeps the shift within a signed 64-bit value.
    const auto l = odd == 1 ? d : (int64_t) 1 << std::min (k + (odd == 3 ? 1 : 2), 62);
    s.tuplet = odd == 1 ? 0 : (int32_t) std::min<int64_t> (odd, INT32_MAX);
    s.hollow = l <= 2;
    s.flags = flagsOf (l);
    return s;
}

// Flags and dot share the space right of the head, so the wider one counts, not their sum. At a
// height of 20 a plain note is 7.6 wide and a flagged one 11.6.
float noteWidth (vlm::NoteValue value, float h)
{
    const auto s = noteShape (value);
    return 0.04f * h + 0.34f * h + std::max (s.flags > 0 ? 0.2f * h : 0.0f, s.dotted ? 0.17f * h : 0.0f);
}

vlm::NoteValue noteOf (vlm::BeatUnit unit)
{
    const auto row = (std::size_t) unit;
    // A unit beyond the table uses row 2 instead of reading past its end.
    return vlm::kBeatNotes[row < vlm::kBeatNotes.size() ? row : 2];
}

// The height of `r` sets the size of all parts; its width just centres the glyph.
void drawNote (juce::Graphics& g, juce::Rectangle<float> r, vlm::NoteValue value, juce::Colour colour)
{
    const auto shape = noteShape (value);
    const auto h = r.getHeight();
    const auto hw = 0.34f * h;
    const auto gw = noteWidth (value, h);
    const auto s = 0.06f * h;
    const auto cx = r.getX() + (r.getWidth() - gw) / 2.0f + 0.5f * hw + 0.04f * h;
    const auto cy = r.getBottom() - 0.35f * hw - 0.04f * h;
    const juce::PathStrokeType stroke (s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (colour);

    juce::Path head;
    // A hollow head is smaller by one stroke width, so its outline reaches the same outer edge as
    // a filled head.
    if (shape.hollow)
        head.addEllipse (cx - (hw - s) / 2.0f, cy - (0.7f * hw - s) / 2.0f, hw - s, 0.7f * hw - s);
    else
        head.addEllipse (cx - hw / 2.0f, cy - 0.35f * hw, hw, 0.7f * hw);
    head.applyTransform (juce::AffineTransform::rotation (-0.45f, cx, cy));
    if (shape.hollow)
        g.strokePath (head, stroke);
    else
        g.fillPath (head);

    const auto sx = cx + 0.42f * hw;
    // A tuplet keeps the top 30 percent for its number, which shortens the stem.
    const auto top = r.getY() + (shape.tuplet > 0 ? 0.3f * h : 0.0f) + s;
    juce::Path lines;
    lines.startNewSubPath (sx, cy - 0.14f * hw);
    lines.lineTo (sx, top);
    for (int i = 0; i < shape.flags; ++i)
    {
        const auto y = top + 0.13f * h * (float) i;
        lines.startNewSubPath (sx, y);
        lines.cubicTo (sx + 0.02f * h, y + 0.16f * h, sx + 0.26f * h, y + 0.16f * h, sx + 0.2f * h, y + 0.36f * h);
    }
    g.strokePath (lines, stroke);

    if (shape.dotted)
        g.fillEllipse (juce::Rectangle<float> (0.11f * h, 0.11f * h).withCentre ({ cx + 0.85f * hw, cy - 0.07f * hw }));
    if (shape.tuplet > 0)
    {
        g.setFont (fwk::ui::text::font (kFamily, hw, true));
        g.drawText (juce::String (shape.tuplet), juce::Rectangle<float> (sx - h / 2.0f, r.getY(), h, 0.3f * h),
                    juce::Justification::centredTop, false);
    }
}

//==============================================================================
NoteTextParts partsOf (const juce::Font& font, const NoteText& text)
{
    NoteTextParts p;
    p.before = fwk::ui::text::width (font, text.before);
    // Without a glyph the other parts stay unmeasured, matching drawNoteText, which then draws
    // `before` alone.
    if (! text.hasGlyph)
        return p;
    p.glyphHeight = 1.75f * capHeightOf (font);
    p.glyph = noteWidth (noteOf (text.unit), p.glyphHeight);
    p.gap = 0.12f * p.glyphHeight;
    p.after = fwk::ui::text::width (font, text.after);
    return p;
}

float noteTextWidth (const juce::Font& font, const NoteText& text)
{
    const auto p = partsOf (font, text);
    return p.before + p.glyph + p.gap + p.after;
}

void drawNoteText (juce::Graphics& g, const NoteText& text, juce::Rectangle<float> r, juce::Justification justification,
                   juce::Colour colour, bool squeeze)
{
    g.setColour (colour);
    if (! text.hasGlyph)
    {
        placeText (g, text.before, r, justification, squeeze);
        return;
    }
    const auto font = g.getCurrentFont();
    const auto p = partsOf (font, text);
    const auto right = justification.testFlags (juce::Justification::right);
    // With a glyph, right alignment is the one flag looked at; other justifications start at the
    // left edge.
    const auto x0 = right ? r.getRight() - (p.before + p.glyph + p.gap + p.after) : r.getX();
    // The extra pixel keeps rounding from cutting off the text's last letter.
    placeText (g, text.before, { x0, r.getY(), p.before + 1.0f, r.getHeight() }, juce::Justification::centredLeft,
               false);

    const auto cap = capHeightOf (font);
    const auto gh = p.glyphHeight;
    // Puts the glyph's lower edge 0.04 of its height below the text's baseline. drawNote leaves
    // that same margin under the head, so the head rests on the baseline.
    const auto y = r.getY() + r.getHeight() / 2.0f + cap / 2.0f + 0.04f * gh - gh;
    drawNote (g, { x0 + p.before, y, p.glyph, gh }, noteOf (text.unit), colour);

    const auto xa = x0 + p.before + p.glyph + p.gap;
    auto width = p.after + 1.0f;
    auto cut = false;
    // Squeezing shortens the last part alone, to what is left before the right edge and never
    // below zero. Right-aligned text already ends at that edge.
    if (squeeze && ! right && p.after > r.getRight() - xa)
    {
        width = std::max (0.0f, r.getRight() - xa);
        cut = true;
    }
    g.setColour (colour);
    placeText (g, text.after, { xa, r.getY(), width, r.getHeight() }, juce::Justification::centredLeft, cut);
}

} // namespace vlm::ui
