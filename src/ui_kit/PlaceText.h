#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One-line text placement of the product's widgets, from cached layouts. Message thread only:
    the caches are process-wide and unlocked. */
namespace vlm::ui
{
namespace detail
{
/** One laid-out line: glyphs with the origin at x 0 and the baseline at y 0. */
struct Line
{
    juce::GlyphArrangement glyphs;
    juce::Rectangle<float> ink; // bounds of the glyph outlines
    juce::Rectangle<float> box; // bounds of every glyph, whitespace included
};

/** The cached line of `text` in `font`, cut with an ellipsis to `widthLimit` when that is above 0.
    Limits that print alike to one decimal share a line. The cache is emptied whole past 600 lines;
    draw from the result at once and keep no reference. */
const Line& lineOf (const juce::Font& font, const juce::String& text, float widthLimit);

/** How many lines the cache holds (for tests). */
size_t linesKept();
} // namespace detail

/** Draws the text in r in the graphics' font and colour: horizontally by the justification (the
    ink is centred when centring), vertically by cap height (top: capitals touch the top; bottom:
    baseline on the bottom edge; otherwise capitals centred). With `cut`, a text wider than r is
    cut with an ellipsis. Empty texts and empty rectangles draw nothing. */
void placeText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r,
                juce::Justification justification, bool cut);

/** The cap height of a font, cached by the font's description for the whole process. */
float capHeightOf (const juce::Font& font);

/** The font shrunk once to 0.97 of the ratio that would fit the text into `width`, never below 0.7
    of its height; unchanged when the text fits. */
juce::Font fittedFont (const juce::Font& font, const juce::String& text, float width);

struct FittedLines
{
    juce::Font font;
    juce::String first, second; // second is empty when one line is used
};

/** The text on one line when it fits at 0.7 of its size or more, else split at the space (of the
    four nearest the middle) that makes the wider line narrowest, in a font fitted to that line. */
FittedLines fitInTwoLines (const juce::Font& font, const juce::String& text, float width);

/** A field caption: upper case, semibold 11.2, in the theme's `label` colour (left set on g). */
void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r,
                juce::Justification justification);

/** Body text wrapped by word into r's width, from r's top left; returns the height it took. */
float drawParagraph (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
                     juce::Rectangle<float> r);

} // namespace vlm::ui
