#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Fonts, cap-height metrics and cap-centred text of the kit. A line is placed by the height of its
    capitals, not by the font's ascent and descent, so capitals look centred in any face. The
    caches are per thread: every function here may be called from any thread, without a lock. */
namespace fwk::ui::text
{

/** The kit's point-height rule: size n becomes the point height n * kPointHeightFactor, a point
    being an em: the glyphs' em is that many pixels (units) on every platform. */
inline constexpr float kPointHeightFactor = 1.0582011f;

/** A font of the family at the kit's point height for `size`, style "Bold" when bold. Resolves the
    typeface through the default look, so make the kit's look the default before measuring. An
    embedded Inter face is sized from the em its file states; another face by the framework's own
    point, which on Linux is the face's ascent. */
juce::Font font (const char* family, float size, bool bold);

/** The same with a named style such as "Semibold". */
juce::Font fontStyled (const char* family, float size, const char* style);

/** Distance from the baseline to the top of a capital "H". Cached per thread (64 fonts). */
float capHeight (const juce::Font& font);

/** The cap height in whole device-pixel rows at a display scale, measured by rendering "H".
    Cached per thread (512 entries). */
float capRows (const juce::Font& font, float displayScale);

/** Ink bounds of an arrangement of `text` laid out at the origin. Cached per thread (128). */
juce::Rectangle<float> labelInk (const juce::Font& font, const juce::String& text,
                                 const juce::GlyphArrangement& arrangement);

/** The text on one line, its ink centred horizontally in r and its baseline at r's centre plus
    half the cap height; cut with an ellipsis when its ink is wider than r. */
juce::GlyphArrangement capCentredArrangement (const juce::Font& font, const juce::String& text,
                                              juce::Rectangle<float> r);

/** Draws capCentredArrangement in the graphics' font and colour, when r can be seen. */
void drawCapCentred (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r);

/** Draws the text from x with its cap band centred on y, cut with an ellipsis to width + 1. */
void drawOnCapBand (juce::Graphics& g, const juce::Font& font, const juce::String& text, float x, float y, float width);

/** Width of the text's box on one line, whitespace included. */
float width (const juce::Font& font, const juce::String& text);

/** A text box whose edges, baseline and spacing round the capitals fall on whole device pixels. */
struct Pill
{
    juce::Rectangle<float> box;
    float baseline = 0.0f;
    float line = 1.0f; // a line width covering whole device pixels, at least one
};

/** A pill's box with the label's glyphs, as painters keep them. */
struct SnappedLabel
{
    juce::Rectangle<float> box;
    juce::GlyphArrangement glyphs;
};

/** The pill for r in `component`, snapped to the device pixels of the graphics' context. */
Pill pillOnGrid (juce::Graphics& g, const juce::Component& component, const juce::Font& font, juce::Rectangle<float> r);

/** The same for a known display scale and the component's offset from its top level (or from
    the first transformed ancestor); pillOnGrid measures both and calls this. */
Pill pillAt (float scale, juce::Point<float> origin, const juce::Font& font, juce::Rectangle<float> r);

} // namespace fwk::ui::text
