/*
 * Lays out, fits and draws the kit's text. Single lines are laid out once at the origin and
 * cached, then shifted into place by their capitals, so that descenders do not move the baseline.
 * The fitting functions shrink a font, or split a text in two, and leave the drawing to the
 * caller. Paragraphs skip the cache and wrap in a fresh layout. The caches are unguarded statics,
 * so calls must stay on one thread.
 */
#include "ui_kit/PlaceText.h"

#include "ui_kit/KitText.h"
#include "ui_kit/Theme.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vlm::ui
{
namespace detail
{
namespace
{
std::map<juce::String, Line>& lines()
{
    static std::map<juce::String, Line> kept;
    return kept;
}

constexpr size_t kMostLines = 600;
} // namespace

// The returned reference lasts until a miss empties the cache; plain insertions do not move
// entries of a std::map.
const Line& lineOf (const juce::Font& font, const juce::String& text, float widthLimit)
{
    // Zero stands for "no limit", and infinite, NaN and negative widths become zero too.
    const float limit = std::isfinite (widthLimit) && widthLimit > 0.0f ? widthLimit : 0.0f;
    // Limits that agree to one decimal share an entry, such as 80.01 and 80.04.
    const auto key = font.toString() + "|" + juce::String (limit, 1) + "|" + text;
    auto& kept = lines();
    if (const auto hit = kept.find (key); hit != kept.end())
        return hit->second;

    // The test comes before the insertion, so the map can hold 601 lines before the next miss
    // clears it.
    if (kept.size() > kMostLines)
        kept.clear();

    Line line;
    if (limit > 0.0f)
        line.glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, limit, true);
    else
        line.glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path outline;
    line.glyphs.createPath (outline);
    line.ink = outline.getBounds();
    // The box counts spaces, while the ink covers only drawn outlines; a text of spaces has a box
    // but no ink.
    line.box = line.glyphs.getBoundingBox (0, -1, true);
    return kept.emplace (key, std::move (line)).first->second;
}

size_t linesKept()
{
    return lines().size();
}
} // namespace detail

namespace
{
bool drawable (juce::Rectangle<float> r)
{
    return r.isFinite() && r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}
bool hasInk (juce::Rectangle<float> ink)
{
    return ink.getWidth() > 0.0f && ink.getHeight() > 0.0f;
}
} // namespace

float capHeightOf (const juce::Font& font)
{
    static std::map<juce::String, float> known;
    const auto key = font.toString();
    if (const auto hit = known.find (key); hit != known.end())
        return hit->second;
    juce::GlyphArrangement ga;
    ga.addLineOfText (font, "H", 0.0f, 0.0f);
    juce::Path p;
    ga.createPath (p);
    // The H stands on baseline 0 and y grows downwards, so a top edge at -9.5 means a cap height
    // of 9.5.
    return known.emplace (key, -p.getBounds().getY()).first->second;
}

void placeText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r,
                juce::Justification justification, bool cut)
{
    if (text.isEmpty() || ! drawable (r))
        return;
    const auto font = g.getCurrentFont();
    // The uncut line's box is the text's width; measuring through the cache keeps a warm call
    // free of layout. A miss may empty the cache, so the width is copied before the next look-up.
    const float whole = detail::lineOf (font, text, 0.0f).box.getWidth();
    // Without `cut`, a text that is too wide runs over the edges of r.
    const float limit = cut && whole > r.getWidth() ? r.getWidth() : 0.0f;
    const auto& line = detail::lineOf (font, text, limit);

    float x;
    // Centring goes by the ink, so side bearings and outer spaces do not push the text off centre;
    // text without ink falls back to its box.
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = hasInk (line.ink) ? r.getCentreX() - line.ink.getCentreX() : r.getCentreX() - line.box.getCentreX();
    else if (justification.testFlags (juce::Justification::right))
        x = r.getRight() - line.box.getRight();
    else
        x = r.getX() - line.box.getX();

    float y;
    if (justification.testFlags (juce::Justification::top))
        y = r.getY() + capHeightOf (font);
    else if (justification.testFlags (juce::Justification::bottom))
        y = r.getBottom();
    else
        y = r.getY() + r.getHeight() / 2.0f + capHeightOf (font) / 2.0f;

    line.glyphs.draw (g, juce::AffineTransform::translation (x, y));
}

juce::Font fittedFont (const juce::Font& font, const juce::String& text, float width)
{
    const float w = fwk::ui::text::width (font, text);
    // A width of 90 for a text of 100 gives 0.9 * 0.97 = 0.873, a little under an exact fit. A
    // width of 50 stops at 0.7, so that text still overflows.
    if (w > width && w > 0.0f && std::isfinite (width))
        return font.withHeight (font.getHeight() * std::max (width / w * 0.97f, 0.7f));
    return font;
}

FittedLines fitInTwoLines (const juce::Font& font, const juce::String& text, float width)
{
    const auto oneLine = [&] { return FittedLines { fittedFont (font, text, width), text, {} }; };
    const float whole = fwk::ui::text::width (font, text);
    // One line is kept when shrinking it alone is enough: width 100 for a text of 130 gives 0.746,
    // but for 200 it gives 0.485 and a split is tried.
    if (whole <= 0.0f || ! std::isfinite (width) || width / whole * 0.97f >= 0.7f)
        return oneLine();

    std::vector<int> spaces;
    // Starts at 1 so that a leading space cannot make an empty first line.
    for (int i = 1; i < text.length(); ++i)
        if (text[i] == ' ')
            spaces.push_back (i);
    const int mid = text.length() / 2;
    std::stable_sort (spaces.begin(), spaces.end(),
                      [mid] (int a, int b) { return std::abs (a - mid) < std::abs (b - mid); });
    // Only the four spaces nearest the middle are measured, which bounds the work for long texts.
    if (spaces.size() > 4)
        spaces.resize (4);

    // Starting from the whole width accepts only a split that narrows the text. On a tie the space
    // nearer the middle stays.
    float best = whole;
    int choice = -1;
    for (const int p : spaces)
    {
        const float wider = std::max (fwk::ui::text::width (font, text.substring (0, p)),
                                      fwk::ui::text::width (font, text.substring (p + 1)));
        if (wider < best)
        {
            best = wider;
            choice = p;
        }
    }
    if (choice < 0)
        return oneLine();

    // The wider half sets one size for both lines: width 100 for a half of 110 gives 0.88. The cap
    // at 1 keeps short halves from growing.
    const float factor = std::max (std::min (width / best * 0.97f, 1.0f), 0.7f);
    return { font.withHeight (font.getHeight() * factor), text.substring (0, choice), text.substring (choice + 1) };
}

void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r,
                juce::Justification justification)
{
    g.setColour (fwk::ui::theme::current()->label);
    g.setFont (fwk::ui::text::fontStyled ("Segoe UI Variable Text", 11.2f, "Semibold"));
    placeText (g, text.toUpperCase(), r, justification, false);
}

float drawParagraph (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
                     juce::Rectangle<float> r)
{
    if (text.isEmpty() || ! drawable (r))
        return 0.0f;
    juce::AttributedString s;
    s.setJustification (juce::Justification::topLeft);
    s.setWordWrap (juce::AttributedString::byWord);
    s.setLineSpacing (4.0f);
    s.append (text, font, colour);
    juce::TextLayout layout;
    layout.createLayout (s, r.getWidth());
    const float height = std::max (layout.getHeight(), 0.0f);
    // Drawn at the layout's own height, so a long text runs past the bottom of r; the returned
    // height tells the caller where it ends.
    layout.draw (g, { r.getX(), r.getY(), r.getWidth(), height });
    return layout.getHeight();
}

} // namespace vlm::ui
